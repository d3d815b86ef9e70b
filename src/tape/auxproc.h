// Number texts, number parsing, 24-bit fields, byte and bit helpers and the
// shift-or pattern search shared by every part of the program.
//
// All number texts follow the display radix `ShowHex`: decimal, or upper-case
// hexadecimal without prefix. The parsers read what the formatters write, in
// the same radix, and raise EConvertError with the message shown to the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The display radix of every number the user sees or types: false = decimal.
extern bool ShowHex;

// n with "-" for negatives and no padding.
std::string NumText(int64_t n);
// 3 zero-padded decimal digits, or 2 hexadecimal digits.
std::string ByteText(uint8_t b);
// "+" or "-", then the magnitude as 3 decimal or 2 hexadecimal digits.
std::string SignedByteText(int8_t b);
// 5 zero-padded decimal digits, or 4 hexadecimal digits.
std::string WordText(uint16_t w);
// n left-padded with blanks to the number of digits of ref; never cut.
std::string IndexText(int64_t n, int64_t ref);
// "1 byte", "2 bytes": n, a blank, the noun, "s" unless n is 1.
std::string CountText(int64_t n, std::string_view noun);

// The number in text (blanks around it ignored). Throws EConvertError
// "'<text>' is not a valid integer value".
int32_t ParseNum(std::string_view text);
// The text as plain decimal digits (no blanks, sign or prefix), whatever
// ShowHex says: for numbers that are decimal by nature, like a sample rate.
// Throws EConvertError "'<text>' is not a valid integer value".
int64_t ParseDecimal(std::string_view text);
// ParseNum, then throws EConvertError "The number '<text>' should be between
// <lo> and <hi>" when the result lies outside lo..hi.
int32_t ParseNumInRange(std::string_view text, int32_t lo, int32_t hi);
// The numbers of a list cut at "," and ";", each in lo..hi; blank text gives an
// empty list. The first failing piece throws its EConvertError.
std::vector<int32_t> ParseNumList(std::string_view text, int32_t lo, int32_t hi);

// The 24-bit little-endian number at p (3 bytes are read).
inline uint32_t GetU24(const uint8_t* p) { return p[0] | (p[1] << 8) | (uint32_t(p[2]) << 16); }
// Writes the low 24 bits of value little-endian at p.
inline void PutU24(uint8_t* p, uint32_t value) {
  p[0] = uint8_t(value);
  p[1] = uint8_t(value >> 8);
  p[2] = uint8_t(value >> 16);
}
inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void PutU16(uint8_t* p, uint32_t value) {
  p[0] = uint8_t(value);
  p[1] = uint8_t(value >> 8);
}
inline uint32_t GetU32(const uint8_t* p) { return GetU24(p) | (uint32_t(p[3]) << 24); }
inline void PutU32(uint8_t* p, uint32_t value) {
  PutU24(p, value);
  p[3] = uint8_t(value >> 24);
}

// 1-based position of the first byte equal to value, or -1.
int64_t FindByte(uint8_t value, const uint8_t* buffer, int64_t length);
// True when the two buffers agree over length bytes (length 0 is equal).
bool SameBytes(const uint8_t* a, const uint8_t* b, int64_t length);

// The i-th field of b bits (1..8) of a bit stream read most significant bit
// first, right-aligned. Reads only the one or two bytes that hold the field.
uint32_t GetBits(int64_t i, const uint8_t* buffer, int b);

// Appends addBytes whole bytes of source and then the top addBits (0..7) bits
// of the next source byte to the bit stream held in stream, whose length is
// wholeBytes complete bytes plus lastBits (0..7) bits. Keeps the counters and
// stream.size() (= wholeBytes, plus 1 when lastBits > 0) in step.
void AppendBits(std::vector<uint8_t>& stream, int64_t& wholeBytes, int& lastBits, int addBits,
                int64_t addBytes, const uint8_t* source);

// Prepares the shift-or search for a pattern of m items (1..32); a negative
// item is a wildcard that matches every byte.
void PreparePattern(const int* pattern, int m);
// 0-based offset of the first occurrence of the prepared pattern in
// data[0..length), or -1.
int64_t SearchForward(const uint8_t* data, int64_t length);
// Examines data[0], data[-1], ... over length bytes; returns k when the
// nearest occurrence starts k bytes before data[0], or -1.
int64_t SearchBackward(const uint8_t* data, int64_t length);
