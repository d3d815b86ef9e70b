/*
 * Checks that a five-byte number becomes the expected text in decimal and in hexadecimal. Whole
 * numbers and the ROM's PI are given as raw bytes, while the other floating values are encoded
 * from a double by a helper, so the text can be compared with an ordinary number. One loop takes
 * each case through both radixes.
 */
#include "views/five_byte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/expect_throw_msg.h"

namespace {

using Five = std::vector<uint8_t>;

// The Spectrum's floating form of a value that is not zero, its mantissa
// rounded to nearest.
Five FloatForm(double value) {
  int exp2 = 0;
  const double fraction = std::frexp(std::fabs(value), &exp2);  // 0.5 <= fraction < 1
  uint64_t mantissa = uint64_t(std::llround(std::ldexp(fraction, 32)));
  if (mantissa >> 32) {  // rounded up to the next power of two
    mantissa >>= 1;
    ++exp2;
  }
  const uint8_t sign = value < 0 ? 0x80 : 0;
  // A nonzero value leaves the mantissa at 2^31 or more, so its top bit is known to be 1 and its
  // place can hold the sign: -0.5 becomes 80 80 00 00 00. Zero would come out as the bytes of 0.5.
  return {uint8_t(exp2 + 128), uint8_t(((mantissa >> 24) & 0x7F) | sign), uint8_t(mantissa >> 16),
          uint8_t(mantissa >> 8), uint8_t(mantissa)};
}

struct Case {
  Five bytes;
  const char* decimal;
  const char* hex;
};

TEST(FiveByteText, BothRadixes) {
  const Five pi = {0x82, 0x49, 0x0F, 0xDA, 0xA2};
  // After a first byte of 0 come a sign byte and a low-byte-first word, less 65536 when the sign
  // is 0xFF: FB FF is 65531 - 65536 = -5. The hexadecimal exponent is itself hexadecimal, so exp10
  // means 16^16.
  const std::vector<Case> cases = {
      {{0, 0, 10, 0, 0}, "10", "A"},
      {{0, 0, 0xFF, 0xFF, 0}, "65535", "FFFF"},
      {{0, 0xFF, 0xFB, 0xFF, 0}, "-5", "-5"},
      {{0, 0xFF, 0, 0, 0}, "-65536", "-10000"},
      {{0, 7, 1, 0, 0}, "?", "?"},
      {FloatForm(1), "1", "1"},
      {FloatForm(0.5), "0.5", "0.8"},
      {FloatForm(16), "16", "10"},
      // The ROM's PI: its 32-bit mantissa is a little below pi.
      {pi, "3.141592653", "3.243F6A88"},
      {FloatForm(-0.5), "-0.5", "-0.8"},
      {FloatForm(std::ldexp(1, 36)), "6.871947674E10", "1exp9"},
      {FloatForm(std::ldexp(1, -24)), "5.960464478E-8", "1exp-6"},
      {FloatForm(1e20), "1E20", "5.6BC75E3exp10"},
      {FloatForm(1.5e-7), "1.5E-7", "2.843EBE8exp-6"},
      {FloatForm(1234567890), "1234567890", "499602D2"},
      {FloatForm(12345678901.0), "1.23456789E10", "2DFDC1C34"},
      {FloatForm(9999999999.9), "1E10", "2540BE400"},
      {FloatForm(0.00001), "0.00001", "0.0000A7C5AC47"},
      {FloatForm(0.000001), "1E-6", "0.000010C6F7A0C"},
      {FloatForm(1.0 / 32), "0.03125", "0.08"},
      {FloatForm(2.0 / 3), "0.6666666667", "0.AAAAAAAB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimal);
    {
      const TRadix radix{false};
      EXPECT_EQ(FiveByteText(c.bytes.data(), radix), c.decimal);
    }
    const TRadix radix{true};
    EXPECT_EQ(FiveByteText(c.bytes.data(), radix), c.hex);
  }
}

}  // namespace
