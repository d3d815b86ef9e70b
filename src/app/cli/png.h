// The command-line tool's pictures as PNG files: 8-bit RGB.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A width x height picture of 0x00RRGGBB pixels, row by row, as the bytes
// of a PNG file. Throws cli::EFileError "Error writing the file <name>" when
// it cannot be encoded.
std::vector<uint8_t> EncodePng(const std::string& fileName, int width, int height,
                               std::span<const uint32_t> pixels);

// Writes a width x height picture of 0x00RRGGBB pixels, row by row, to
// fileName. Throws cli::EFileError "Error writing the file <name>" when the
// file cannot be written.
void WritePng(const std::string& fileName, int width, int height, std::span<const uint32_t> pixels);
