// A small PNG writer for the command-line tool's pictures: 8-bit RGB, no
// interlacing, one zlib stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes a width x height picture of 0x00RRGGBB pixels, row by row, to
// fileName. Throws cli::EFileError "Error writing the file <name>" when the
// file cannot be written.
void WritePng(const std::string& fileName, int width, int height, std::span<const uint32_t> pixels);
