// Block descriptions: the text, size text and colour of a block's line in a
// tape window, the description of a ZX Spectrum header and the text listing of
// a Generalized data symbol table.
//
// All numbers follow the display radix passed; texts taken from blocks
// (names, descriptions, identifications) are copied byte for byte. The
// checksum colour of data blocks is the script layer's business
// (script/describe_all.h: DescribeAll, RedescribeBlock).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "tape/block_look.h"
#include "tape/tapes.h"

// Line colours, 0xRRGGBB.
inline constexpr uint32_t clBlack = 0x000000;
inline constexpr uint32_t clBlue = 0x0000FF;
inline constexpr uint32_t clGrey = 0x808080;
inline constexpr uint32_t clRed = 0xFF0000;
inline constexpr uint32_t clMaroon = 0x800000;
// The compare view's marks (tape/compare.h: CompareViewColor).
inline constexpr uint32_t clGreen = 0x008000;   // cmMatch
inline constexpr uint32_t clPurple = 0x800080;  // cmDiffer
inline constexpr uint32_t clSilver = 0xC0C0C0;  // cmSkipped

// True for the data blocks whose colour comes from their checksum
// (Standard speed, Turbo speed, Pure data, Generalized data).
bool IsChecksummedBlock(uint8_t id);

// The line text of block i (1..LastBlock): the block number padded as
// IndexText(i, LastBlock), two blanks, the description. Sets the SizeText of
// the block's look and, except for checksummed data blocks, its Color.
std::string DescribeBlock(const TTape& tape, int i, TRadix radix, TBlockLook& look);

// The description of the ZX Spectrum header whose flag byte is header[0]
// (the 17 header bytes follow it): "Prog: ...", "NumAr: ...", "CharAr: ...",
// "Bytes: ..."; empty for any other type or when fewer than 18 bytes are given.
std::string HeaderText(std::span<const uint8_t> header, TRadix radix);

// Appends one line per symbol ("k: flags; pulse, pulse") of the Generalized
// data symbol table of count symbols with pulsesPerSymbol pulses each that
// starts at position in bytes, and returns the position after the table
// (position + count x (2 x pulsesPerSymbol + 1)). A symbol that does not lie
// wholly inside bytes is not listed. Pass 256 for a stored count of 0.
int64_t ListSymbols(std::span<const uint8_t> bytes, int64_t position, int pulsesPerSymbol, int count,
                    std::vector<std::string>& lines, TRadix radix);

// The description of block i alone, as its line shows it after the number.
std::string BlockDescription(const TTape& tape, int i, TRadix radix);
