#include "tape/auxproc.h"

#include <gtest/gtest.h>

#include "support/radix.h"
#include "tape/errors.h"

namespace {

struct TextCase {
  bool Hex;
  std::string Got, Want;
};

TEST(NumberText, BothRadixes) {
  auto in = [](bool hex, auto f) {
    RadixScope radix(hex);
    return f();
  };
  const TextCase cases[] = {
      {false, in(false, [] { return NumText(-5); }), "-5"},
      {false, in(false, [] { return NumText(0); }), "0"},
      {true, in(true, [] { return NumText(255); }), "FF"},
      {true, in(true, [] { return NumText(-255); }), "-FF"},
      {true, in(true, [] { return NumText(INT32_MIN); }), "-80000000"},
      {false, in(false, [] { return ByteText(0); }), "000"},
      {false, in(false, [] { return ByteText(42); }), "042"},
      {true, in(true, [] { return ByteText(10); }), "0A"},
      {false, in(false, [] { return SignedByteText(0); }), "+000"},
      {true, in(true, [] { return SignedByteText(0); }), "+00"},
      {false, in(false, [] { return SignedByteText(-128); }), "-128"},
      {true, in(true, [] { return SignedByteText(-128); }), "-80"},
      {false, in(false, [] { return SignedByteText(100); }), "+100"},
      {false, in(false, [] { return WordText(9999); }), "09999"},
      {false, in(false, [] { return WordText(10000); }), "10000"},
      {true, in(true, [] { return WordText(10); }), "000A"},
      {false, in(false, [] { return IndexText(7, 120); }), "  7"},
      {true, in(true, [] { return IndexText(7, 255); }), " 7"},
      {false, in(false, [] { return IndexText(1234, 9); }), "1234"},
      {false, in(false, [] { return CountText(1, "byte"); }), "1 byte"},
      {false, in(false, [] { return CountText(0, "byte"); }), "0 bytes"},
      {true, in(true, [] { return CountText(26, "byte"); }), "1A bytes"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.Got, c.Want) << (c.Hex ? "hex" : "decimal");
}

TEST(ParseNum, AcceptsWhatTheRadixWrites) {
  {
    RadixScope radix(false);
    EXPECT_EQ(ParseNum(" 42 "), 42);
    EXPECT_EQ(ParseNum("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseNum("$1F"), 31);
    EXPECT_EQ(ParseNum("+7"), 7);
  }
  {
    RadixScope radix(true);
    EXPECT_EQ(ParseNum(" 1f "), 31);
    EXPECT_EQ(ParseNum("-10"), -16);
    EXPECT_EQ(ParseNum("FFFFFFFF"), -1);
  }
}

TEST(ParseNum, RejectsWithThePlatformMessage) {
  {
    RadixScope radix(false);
    EXPECT_THROW_MSG(ParseNum("12a"), EConvertError, "'12a' is not a valid integer value");
    EXPECT_THROW_MSG(ParseNum("  "), EConvertError, "'' is not a valid integer value");
    EXPECT_THROW_MSG(ParseNum("2147483648"), EConvertError, "'2147483648' is not a valid integer value");
  }
  {
    RadixScope radix(true);
    EXPECT_THROW_MSG(ParseNum(" -1g"), EConvertError, "'$1g' is not a valid integer value");
    EXPECT_THROW_MSG(ParseNum("100000000"), EConvertError, "'$100000000' is not a valid integer value");
  }
}

TEST(ParseNumInRange, MessageQuotesTheTextAsGiven) {
  {
    RadixScope radix(false);
    EXPECT_EQ(ParseNumInRange("255", 0, 255), 255);
    EXPECT_THROW_MSG(ParseNumInRange("256", 0, 255), EConvertError,
                     "The number '256' should be between 0 and 255");
    EXPECT_THROW_MSG(ParseNumInRange(" -1 ", 0, 255), EConvertError,
                     "The number ' -1 ' should be between 0 and 255");
  }
  RadixScope radix(true);
  EXPECT_THROW_MSG(ParseNumInRange("100", 0, 255), EConvertError,
                   "The number '100' should be between 0 and FF");
}

TEST(ParseNumList, PiecesAndSeparators) {
  RadixScope radix(false);
  EXPECT_EQ(ParseNumList("1, 2;3", 0, 9), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ParseNumList("4,", 0, 9), (std::vector<int32_t>{4}));
  EXPECT_TRUE(ParseNumList("   ", 0, 9).empty());
  EXPECT_THROW_MSG(ParseNumList("1,,2", 0, 9), EConvertError, "'' is not a valid integer value");
  EXPECT_THROW_MSG(ParseNumList("1,12", 0, 9), EConvertError, "The number '12' should be between 0 and 9");
}

TEST(Bytes, U24FindAndCompare) {
  uint8_t field[3];
  PutU24(field, 0x12345678);
  EXPECT_EQ(field[0], 0x78);
  EXPECT_EQ(field[2], 0x34);
  EXPECT_EQ(GetU24(field), 0x345678u);
  const uint8_t text[] = {0x61, 0x62, 0x0D, 0x63};
  EXPECT_EQ(FindByte(13, text, 4), 3);
  EXPECT_EQ(FindByte(13, text, 2), -1);
  EXPECT_EQ(FindByte(13, text, 0), -1);
  EXPECT_TRUE(SameBytes(text, text, 4));
  const uint8_t other[] = {0x61, 0x62, 0x0E};
  EXPECT_TRUE(SameBytes(text, other, 2));
  EXPECT_FALSE(SameBytes(text, other, 3));
}

TEST(GetBits, FieldsMayStraddleBytes) {
  const uint8_t bits[] = {0xB4, 0x00};
  EXPECT_EQ(GetBits(1, bits, 3), 5u);
  const uint8_t stream[] = {0b10110011, 0b01011100};
  EXPECT_EQ(GetBits(0, stream, 8), 0xB3u);
  EXPECT_EQ(GetBits(1, stream, 8), 0x5Cu);
  EXPECT_EQ(GetBits(2, stream, 3), 0b110u);  // bits 6..8 straddle the two bytes
  EXPECT_EQ(GetBits(15, stream, 1), 0u);
  EXPECT_EQ(GetBits(3, stream, 4), 0xCu);
}

// The bit string of a stream, for readable comparisons.
std::string BitString(const std::vector<uint8_t>& stream, int64_t whole, int last) {
  std::string s;
  for (int64_t i = 0; i < whole * 8 + last; ++i) s += char('0' + GetBits(i, stream.data(), 1));
  return s;
}

TEST(AppendBits, JoinsBitStringsInOrder) {
  std::vector<uint8_t> stream;
  int64_t whole = 0;
  int last = 0;
  const uint8_t a[] = {0b10100000};
  AppendBits(stream, whole, last, 3, 0, a);  // empty stream: copied unchanged
  EXPECT_EQ(BitString(stream, whole, last), "101");
  const uint8_t b[] = {0xFF, 0b01000000};
  AppendBits(stream, whole, last, 2, 1, b);  // shifted across byte boundaries
  EXPECT_EQ(BitString(stream, whole, last), "1011111111101");
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(last, 5);
  EXPECT_EQ(stream.size(), 2u);
  AppendBits(stream, whole, last, 0, 0, b);  // empty string changes nothing
  EXPECT_EQ(BitString(stream, whole, last), "1011111111101");
  const uint8_t c[] = {0b00000111};
  AppendBits(stream, whole, last, 3, 0, c);  // ends exactly on a byte
  EXPECT_EQ(whole, 2);
  EXPECT_EQ(last, 0);
  AppendBits(stream, whole, last, 0, 1, c);  // byte boundary: copied after it
  EXPECT_EQ(BitString(stream, whole, last), "101111111110100000000111");
}

TEST(PatternSearch, WildcardsForwardAndBackward) {
  const int pattern[] = {0x41, 0x42, -1, 0x44};
  PreparePattern(pattern, 4);
  const uint8_t data[] = {0x78, 0x78, 0x41, 0x42, 0x7A, 0x44, 0x79, 0x79};
  EXPECT_EQ(SearchForward(data, 8), 2);
  EXPECT_EQ(SearchBackward(data + 7, 8), 5);
  EXPECT_EQ(SearchForward(data, 5), -1);  // pattern cut off by the length
  EXPECT_EQ(SearchBackward(data + 7, 5), -1);
  EXPECT_EQ(SearchBackward(data + 5, 4), 3);  // the match may start at the last byte examined

  int full[32];
  for (int k = 0; k < 32; ++k) full[k] = k;
  PreparePattern(full, 32);
  uint8_t longData[40] = {};
  for (int k = 0; k < 32; ++k) longData[k + 5] = uint8_t(k);
  EXPECT_EQ(SearchForward(longData, 40), 5);
  EXPECT_EQ(SearchBackward(longData + 39, 40), 34);
}

}  // namespace
