// FiveByteText: the Spectrum's 5-byte numbers in both display radixes.
#include "views/five_byte.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tape/auxproc.h"

namespace {

// Cuts trailing zeros after a decimal point, and then the point itself.
void TrimFraction(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

// The mantissa with its implied top bit restored.
uint32_t Mantissa(const uint8_t* bytes) {
  return (uint32_t(bytes[1] | 0x80) << 24) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 8) |
         bytes[4];
}

// The general decimal form with at most 10 significant digits: fixed notation
// while the rounded value has at most 10 integer digits and is at least
// 0.00001, scientific notation otherwise.
std::string DecimalText(double value) {
  // "%.9e" rounds correctly to 10 significant digits and tells the decimal
  // exponent of the rounded value (9.9999999999 becomes 1.000000000e+01).
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9e", std::fabs(value));
  const std::string text(buffer);
  const size_t ePos = text.find('e');
  const int exponent = std::atoi(text.c_str() + ePos + 1);
  std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);  // 10 digits
  std::string result = value < 0 ? "-" : "";
  if (exponent >= -5 && exponent <= 9) {
    std::string fixed;
    if (exponent < 0) {
      fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
      fixed = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    TrimFraction(fixed);
    return result + fixed;
  }
  std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
  TrimFraction(mantissa);
  return result + mantissa + "E" + std::to_string(exponent);
}

// d.hhhhhhhh x 16^f, written as the Spectrum's hexadecimal numbers are read:
// with k = e mod 4 the top k mantissa bits form the digit before the point.
std::string HexText(int e, uint32_t mantissa, bool negative) {
  const int k = e % 4;
  const int f = e / 4 - 32;
  const uint32_t whole = k == 0 ? 0 : mantissa >> (32 - k);
  const uint32_t fraction = mantissa << k;  // the bits shifted out are in `whole`
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", unsigned(fraction));
  const std::string d(1, char('0' + whole));
  std::string text;
  if (f < -5 || f > 8) {
    text = d + "." + hex;
    TrimFraction(text);
    char power[16];
    std::snprintf(power, sizeof power, f < 0 ? "exp-%X" : "exp%X", unsigned(f < 0 ? -f : f));
    text += power;
  } else if (f < 0) {
    text = "0." + std::string(size_t(-f - 1), '0') + d + hex;
    TrimFraction(text);
  } else {
    const std::string all = d + hex;
    text = all.substr(0, size_t(f) + 1) + "." + all.substr(size_t(f) + 1);
    TrimFraction(text);
  }
  return negative ? "-" + text : text;
}

}  // namespace

std::string FiveByteText(const uint8_t* bytes, TRadix radix) {
  const int e = bytes[0];
  if (e == 0) {
    const int value = bytes[2] | (bytes[3] << 8);
    if (bytes[1] == 0) return radix.NumText(value);
    if (bytes[1] == 255) return radix.NumText(-(65536 - value));
    return "?";
  }
  const bool negative = (bytes[1] & 0x80) != 0;
  const uint32_t mantissa = Mantissa(bytes);
  if (radix.Hex) return HexText(e, mantissa, negative);
  // 0.1mmm * 2^(e-128) = 1.mmm * 2^(e-129): exact in a double.
  const double value = std::ldexp(double(mantissa), e - 128 - 32);
  return DecimalText(negative ? -value : value);
}
