// The ZX Spectrum's own tape header, as the ROM saves it before every file:
// 19 data bytes (the flag byte 0, the type 0..3, a 10-character name, the
// length and two parameters, the checksum). Every part of the program that
// asks "is this block's data a header" asks it here.
#pragma once

#include <cstdint>
#include <span>

// Data bytes of a header block: the flag byte, the 17 header bytes, the checksum.
inline constexpr int64_t SpectrumHeaderLength = 19;

// True when data is a ZX Spectrum header: exactly 19 whole bytes (wholeBytes:
// the last byte is complete), flag byte 0, type Program, Number array,
// Character array or Bytes.
inline bool IsSpectrumHeader(std::span<const uint8_t> data, bool wholeBytes) {
  return wholeBytes && int64_t(data.size()) == SpectrumHeaderLength && data[0] == 0 && data[1] <= 3;
}
