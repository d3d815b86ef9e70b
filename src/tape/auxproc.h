// Number texts, number parsing, 24-bit fields, byte and bit helpers and the
// shift-or pattern search shared by every part of the program.
//
// All number texts follow a display radix (TRadix, made from the owner's
// ShowHex setting): decimal, or upper-case hexadecimal without prefix. The
// parsers read what the formatters write, in the same radix, and raise
// EConvertError with the message shown to the user.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The display radix of every number the user sees or types. A small value
// handed to whatever writes or parses numbers, so that two windows or two
// commands may show numbers differently at the same time.
struct TRadix {
  bool Hex = false;  // false = decimal

  // n with "-" for negatives and no padding.
  std::string NumText(int64_t n) const;
  // 3 zero-padded decimal digits, or 2 hexadecimal digits.
  std::string ByteText(uint8_t b) const;
  // "+" or "-", then the magnitude as 3 decimal or 2 hexadecimal digits.
  std::string SignedByteText(int8_t b) const;
  // 5 zero-padded decimal digits, or 4 hexadecimal digits.
  std::string WordText(uint16_t w) const;
  // n left-padded with blanks to the number of digits of ref; never cut.
  std::string IndexText(int64_t n, int64_t ref) const;
  // "1 byte", "2 bytes": n, a blank, the noun, "s" unless n is 1.
  std::string CountText(int64_t n, std::string_view noun) const;
  // Digits per byte (3 or 2) and per 16-bit word (5 or 4) in the fixed-width texts.
  int ByteWidth() const { return Hex ? 2 : 3; }
  int WordWidth() const { return Hex ? 4 : 5; }

  // The number in text (blanks around it ignored). Throws EConvertError
  // "'<text>' is not a valid integer value".
  int32_t ParseNum(std::string_view text) const;
  // ParseNum, then throws EConvertError "The number '<text>' should be between
  // <lo> and <hi>" when the result lies outside lo..hi.
  int32_t ParseNumInRange(std::string_view text, int32_t lo, int32_t hi) const;
  // The numbers of a list cut at "," and ";", each in lo..hi; blank text gives
  // an empty list. The first failing piece throws its EConvertError.
  std::vector<int32_t> ParseNumList(std::string_view text, int32_t lo, int32_t hi) const;
};

// The text as plain decimal digits (no blanks, sign or prefix), whatever the
// radix: for numbers that are decimal by nature, like a sample rate.
// Throws EConvertError "'<text>' is not a valid integer value".
int64_t ParseDecimal(std::string_view text);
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

// The shift-or search for one pattern of m items (1..32), prepared once and
// then run over any data; a negative item is a wildcard that matches every
// byte. Each search is a value of its own, so two searches never share state.
class TPatternSearch {
 public:
  TPatternSearch(const int* pattern, int m);
  // 0-based offset of the first occurrence in data[0..length), or -1.
  int64_t Forward(const uint8_t* data, int64_t length) const;
  // Examines data[0], data[-1], ... over length bytes; returns k when the
  // nearest occurrence starts k bytes before data[0], or -1.
  int64_t Backward(const uint8_t* data, int64_t length) const;

 private:
  std::array<uint32_t, 256> Masks{};
  int Length = 0;
  uint32_t HighBit = 0;
  uint32_t LowMask = 0;
};
