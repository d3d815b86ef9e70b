/*
 * Turns numbers into text and back in decimal or hexadecimal, and does byte, bit-stream and
 * pattern work on raw buffers. The formatting members of TRadix all end in Digits, which sees
 * magnitudes only; Signed puts the minus back afterwards. Parsing runs through ParseNumList,
 * ParseNumInRange and ParseNum down to ConvertInteger, whose false becomes an EConvertError.
 * Nothing is kept between calls except the tables that a TPatternSearch builds in its constructor
 * and its searches only read.
 */
#include "tape/auxproc.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include "tape/errors.h"

namespace {

std::string Digits(uint64_t magnitude, bool hex, int width) {
  char buffer[32];
  // The width is a minimum, so longer numbers are not cut; a 64-bit value needs at most 20 digits,
  // which the buffer holds.
  std::snprintf(buffer, sizeof buffer, hex ? "%0*llX" : "%0*llu", width,
                static_cast<unsigned long long>(magnitude));
  return buffer;
}

// Negating as unsigned gives the lowest int64_t its true magnitude, 2^63, where a signed negation
// would overflow.
uint64_t Magnitude(int64_t n) { return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); }

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The platform's integer conversion: an optional sign, then decimal digits or
// "$" / "0x" and hexadecimal digits. Hexadecimal texts may use all 32 bits
// (FFFFFFFF is -1); decimal texts must lie within the signed 32-bit range.
bool ConvertInteger(std::string_view s, int32_t& result) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  bool hex = false;
  if (!s.empty() && s.front() == '$') {
    hex = true;
    s.remove_prefix(1);
  } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    hex = true;
    s.remove_prefix(2);
  }
  // A lone sign or prefix ends here, as does empty text.
  if (s.empty()) return false;
  uint64_t value = 0;
  for (char c : s) {
    int digit = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + digit;
    // Testing after every digit keeps value within 32 bits before the next multiplication, so a
    // text of any length cannot overflow the 64-bit value.
    if (value > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    uint32_t bits = static_cast<uint32_t>(value);
    // The negation wraps modulo 2^32: "-$1" becomes FFFFFFFF, which is -1.
    if (negative) bits = 0u - bits;
    result = static_cast<int32_t>(bits);
    return true;
  }
  // The negative range reaches one further: 2147483648 passes only with a minus.
  if (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull) return false;
  result = static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
  return true;
}

std::string Signed(bool negative, std::string digits) {
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace

std::string TRadix::NumText(int64_t n) const { return Signed(n < 0, Digits(Magnitude(n), Hex, 1)); }

std::string TRadix::ByteText(uint8_t b) const { return Digits(b, Hex, ByteWidth()); }

std::string TRadix::SignedByteText(int8_t b) const {
  std::string text = Signed(b < 0, Digits(Magnitude(b), Hex, ByteWidth()));
  if (b >= 0) text.insert(text.begin(), '+');
  return text;
}

std::string TRadix::WordText(uint16_t w) const { return Digits(w, Hex, WordWidth()); }

std::string TRadix::IndexText(int64_t n, int64_t ref) const {
  std::string text = NumText(n);
  // The width comes from the digits of ref without its sign, while a minus on n takes up one
  // place: n 7 with ref 120 gives two blanks and "7".
  const size_t width = Digits(Magnitude(ref), Hex, 1).size();
  if (text.size() < width) text = std::string(width - text.size(), ' ') + text;
  return text;
}

std::string TRadix::CountText(int64_t n, std::string_view noun) const {
  std::string text = NumText(n) + " " + std::string(noun);
  if (n != 1) text += 's';
  return text;
}

int32_t TRadix::ParseNum(std::string_view text) const {
  std::string_view trimmed = Trim(text);
  bool negate = false;
  std::string converted;
  if (Hex) {
    if (!trimmed.empty() && trimmed.front() == '-') {
      negate = true;
      trimmed.remove_prefix(1);
    }
    // ConvertInteger wants the sign in front of "$", so the minus is taken off first and applied
    // to the result at the end. Decimal text goes through unchanged.
    converted = '$';
  }
  converted.append(trimmed);
  int32_t value = 0;
  if (!ConvertInteger(converted, value))
    throw EConvertError("'" + converted + "' is not a valid integer value");
  // Unsigned negation keeps the lowest value, 80000000 in hexadecimal, from overflowing; it stays
  // as it is.
  return negate ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

int64_t ParseDecimal(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so "44100Hz" is refused only
  // because end falls short of the text's end.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

int32_t TRadix::ParseNumInRange(std::string_view text, int32_t lo, int32_t hi) const {
  const int32_t value = ParseNum(text);
  if (value < lo || value > hi)
    throw EConvertError("The number '" + std::string(text) + "' should be between " + NumText(lo) + " and " +
                        NumText(hi));
  return value;
}

std::vector<int32_t> TRadix::ParseNumList(std::string_view text, int32_t lo, int32_t hi) const {
  std::vector<int32_t> numbers;
  if (Trim(text).empty()) return numbers;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(",;", start);
    if (end == std::string_view::npos) end = text.size();
    numbers.push_back(ParseNumInRange(text.substr(start, end - start), lo, hi));
    // Skips the separator. A separator at the very end finishes the loop without another piece,
    // whereas an empty piece in the middle, as in "1,,2", makes ParseNum throw.
    start = end + 1;
  }
  return numbers;
}

int64_t FindByte(uint8_t value, const uint8_t* buffer, int64_t length) {
  for (int64_t i = 0; i < length; ++i)
    if (buffer[i] == value) return i + 1;
  return -1;
}

bool SameBytes(const uint8_t* a, const uint8_t* b, int64_t length) {
  for (int64_t i = 0; i < length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

uint32_t GetBits(int64_t i, const uint8_t* buffer, int b) {
  const int64_t firstBit = i * b;
  const int64_t byte = firstBit >> 3;
  const int shift = static_cast<int>(firstBit & 7);
  uint32_t window = static_cast<uint32_t>(buffer[byte]) << 8;
  // The second byte is read only when the field crosses into it, so the last field never reads
  // past the buffer. With i 2 and b 3 the field starts at bit 6 and takes two bits here and one
  // from the next byte.
  if (shift + b > 8) window |= buffer[byte + 1];
  return (window >> (16 - shift - b)) & ((1u << b) - 1);
}

void AppendBits(std::vector<uint8_t>& stream, int64_t& wholeBytes, int& lastBits, int addBits,
                int64_t addBytes, const uint8_t* source) {
  if (addBytes == 0 && addBits == 0) return;
  stream.resize(static_cast<size_t>(wholeBytes + (lastBits > 0 ? 1 : 0)));
  const int64_t addTotal = addBytes + (addBits > 0 ? 1 : 0);
  if (lastBits == 0) {
    stream.insert(stream.end(), source, source + addTotal);
    // Clears the bits below the top addBits: for 3, 0xFF00 >> 3 is 0x1FE0, whose low byte E0 keeps
    // three bits.
    if (addBits > 0) stream.back() &= static_cast<uint8_t>(0xFF00 >> addBits);
    wholeBytes += addBytes;
    lastBits = addBits;
    return;
  }
  // Every appended byte is split over the partial last byte and a new one.
  for (int64_t k = 0; k < addTotal; ++k) {
    uint8_t byte = source[k];
    if (k == addBytes) byte &= static_cast<uint8_t>(0xFF00 >> addBits);
    // The OR relies on the unused low bits of the last byte being 0, which the masking of each
    // final source byte preserves.
    stream.back() |= static_cast<uint8_t>(byte >> lastBits);
    stream.push_back(static_cast<uint8_t>(byte << (8 - lastBits)));
  }
  const int64_t totalBits = wholeBytes * 8 + lastBits + addBytes * 8 + addBits;
  wholeBytes = totalBits / 8;
  lastBits = static_cast<int>(totalBits % 8);
  // Drops the extra byte when the appended bits fitted into the partial one: 3 bits plus 4 make 7,
  // so one byte remains.
  stream.resize(static_cast<size_t>(wholeBytes + (lastBits > 0 ? 1 : 0)));
}

// In Masks[c], bit k is 0 when item k accepts byte c. The case m = 32 is separate because shifting
// a 32-bit value by 32 is undefined.
TPatternSearch::TPatternSearch(const int* pattern, int m)
    : Length(m), HighBit(1u << (m - 1)), LowMask(m >= 32 ? 0xFFFFFFFFu : (1u << m) - 1) {
  for (int c = 0; c < 256; ++c) {
    uint32_t mask = ~LowMask;
    for (int k = 0; k < m; ++k)
      if (pattern[k] >= 0 && pattern[k] != c) mask |= 1u << k;
    Masks[c] = mask;
  }
}

int64_t TPatternSearch::Forward(const uint8_t* data, int64_t length) const {
  uint32_t s = 0xFFFFFFFFu;
  for (int64_t i = 0; i < length; ++i) {
    // Bit k of s is 0 while the latest k + 1 bytes match items 0 to k. The shift brings in a 0 at
    // the bottom, so a new match can start at every byte.
    s = (s << 1) | Masks[data[i]];
    if ((s & HighBit) == 0) return i - (Length - 1);
  }
  return -1;
}

int64_t TPatternSearch::Backward(const uint8_t* data, int64_t length) const {
  uint32_t s = LowMask;
  for (int64_t k = 0; k < length; ++k) {
    // Works from the last item to the first, so a 0 in bit 0 means the whole pattern starts at
    // this byte. The mask strips the set bits above the pattern, which would otherwise shift down
    // and block new matches.
    s = (s >> 1) | (Masks[*(data - k)] & LowMask);
    if ((s & 1) == 0) return k;
  }
  return -1;
}
