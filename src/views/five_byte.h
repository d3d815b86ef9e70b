// The text of a ZX Spectrum 5-byte number, as the BASIC listing and the
// disassembler show it.
//
// Byte 0 is the exponent e. e = 0 is a small integer: byte 1 the sign (0 or
// 255), bytes 2-3 the value least significant first. e > 0 is a floating
// number (-1)^s * 0.1mmm...(binary) * 2^(e-128) with s = bit 7 of byte 1 and the
// 32 mantissa bits in bytes 1-4 (bit 7 of byte 1 taken as 1).
#pragma once

#include <cstdint>
#include <string>

#include "tape/auxproc.h"

// The number at bytes[0..4] (exactly 5 bytes are read) in the display radix
// radix: decimal with at most 10 significant digits (3.141592654, 1E20,
// 1.5E-7), or hexadecimal (3.243F6A88, 1exp9, 1exp-6); a small integer with a
// sign byte other than 0 and 255 gives "?".
std::string FiveByteText(const uint8_t* bytes, TRadix radix);
