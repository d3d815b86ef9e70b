// The names of the 48K Spectrum ROM's routines and data and of its system
// variables, by address, for the disassembly's labels.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct TRomLabel {
  uint16_t Address;
  const char* Name;  // up to 10 characters
};

inline constexpr int RomLabelCount = 1147;

// 1079 ROM labels (0x0000-0x386C) followed by the 68 system variables
// (0x5C00-0x5CB4), sorted by address. 0x1E67 carries two names, GO-TO and
// GO-TO-2, in that order.
extern const std::array<TRomLabel, RomLabelCount> RomLabels;

// The table's name for exactly this address, or "" when it has none; for the
// address with two names, the later one (GO-TO-2).
std::string_view RomLabel(uint16_t address);
