/*
 * Pins how numbers are written and parsed in decimal and hexadecimal, then the byte, bit-stream
 * and pattern-search helpers. The parsing tests compare exception messages word for word, so
 * rewording one breaks them. The AppendBits checks read the stream back through GetBits, so a
 * fault in GetBits shows up in both tests. Each test builds its own data and depends on no other.
 */
#include "tape/auxproc.h"

#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"
#include "tape/errors.h"

namespace {

struct TextCase {
  // Only labels a failure; the radix under test is the one already used to make Got.
  bool Hex;
  std::string Got, Want;
};

TEST(NumberText, BothRadixes) {
  const TextCase cases[] = {
      {false, TRadix{false}.NumText(-5), "-5"},
      {false, TRadix{false}.NumText(0), "0"},
      {true, TRadix{true}.NumText(255), "FF"},
      {true, TRadix{true}.NumText(-255), "-FF"},
      {true, TRadix{true}.NumText(INT32_MIN), "-80000000"},
      {false, TRadix{false}.ByteText(0), "000"},
      {false, TRadix{false}.ByteText(42), "042"},
      {true, TRadix{true}.ByteText(10), "0A"},
      {false, TRadix{false}.SignedByteText(0), "+000"},
      {true, TRadix{true}.SignedByteText(0), "+00"},
      {false, TRadix{false}.SignedByteText(-128), "-128"},
      {true, TRadix{true}.SignedByteText(-128), "-80"},
      {false, TRadix{false}.SignedByteText(100), "+100"},
      {false, TRadix{false}.WordText(9999), "09999"},
      {false, TRadix{false}.WordText(10000), "10000"},
      {true, TRadix{true}.WordText(10), "000A"},
      {false, TRadix{false}.IndexText(7, 120), "  7"},
      {true, TRadix{true}.IndexText(7, 255), " 7"},
      {false, TRadix{false}.IndexText(1234, 9), "1234"},
      {false, TRadix{false}.CountText(1, "byte"), "1 byte"},
      {false, TRadix{false}.CountText(0, "byte"), "0 bytes"},
      {true, TRadix{true}.CountText(26, "byte"), "1A bytes"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.Got, c.Want) << (c.Hex ? "hex" : "decimal");
}

TEST(ParseNum, AcceptsWhatTheRadixWrites) {
  {
    const TRadix radix{false};
    EXPECT_EQ(radix.ParseNum(" 42 "), 42);
    EXPECT_EQ(radix.ParseNum("-2147483648"), INT32_MIN);
    // A $ prefix switches to hexadecimal even under the decimal radix.
    EXPECT_EQ(radix.ParseNum("$1F"), 31);
    EXPECT_EQ(radix.ParseNum("+7"), 7);
  }
  {
    const TRadix radix{true};
    EXPECT_EQ(radix.ParseNum(" 1f "), 31);
    EXPECT_EQ(radix.ParseNum("-10"), -16);
    // Eight hex digits are taken as a 32-bit pattern, so FFFFFFFF wraps to -1, while the decimal
    // 2147483648 is refused below as out of range.
    EXPECT_EQ(radix.ParseNum("FFFFFFFF"), -1);
  }
}

TEST(ParseNum, RejectsWithThePlatformMessage) {
  {
    const TRadix radix{false};
    EXPECT_THROW_MSG(radix.ParseNum("12a"), EConvertError, "'12a' is not a valid integer value");
    // The message quotes the text after trimming, so two blanks leave an empty pair of quotes.
    EXPECT_THROW_MSG(radix.ParseNum("  "), EConvertError, "'' is not a valid integer value");
    EXPECT_THROW_MSG(radix.ParseNum("2147483648"), EConvertError,
                     "'2147483648' is not a valid integer value");
  }
  {
    const TRadix radix{true};
    // The quoted text has lost its blank and its minus sign and gained the $ prefix: what is shown
    // is the digits as they were handed on for conversion.
    EXPECT_THROW_MSG(radix.ParseNum(" -1g"), EConvertError, "'$1g' is not a valid integer value");
    EXPECT_THROW_MSG(radix.ParseNum("100000000"), EConvertError, "'$100000000' is not a valid integer value");
  }
}

TEST(ParseNumInRange, MessageQuotesTheTextAsGiven) {
  {
    const TRadix radix{false};
    EXPECT_EQ(radix.ParseNumInRange("255", 0, 255), 255);
    EXPECT_THROW_MSG(radix.ParseNumInRange("256", 0, 255), EConvertError,
                     "The number '256' should be between 0 and 255");
    // Unlike the parse error, the range error keeps the blanks around the number.
    EXPECT_THROW_MSG(radix.ParseNumInRange(" -1 ", 0, 255), EConvertError,
                     "The number ' -1 ' should be between 0 and 255");
  }
  const TRadix radix{true};
  // The limits are written in the radix too: 100 is 256 here, and the upper limit 255 appears as
  // FF.
  EXPECT_THROW_MSG(radix.ParseNumInRange("100", 0, 255), EConvertError,
                   "The number '100' should be between 0 and FF");
}

TEST(ParseNumList, PiecesAndSeparators) {
  const TRadix radix{false};
  EXPECT_EQ(radix.ParseNumList("1, 2;3", 0, 9), (std::vector<int32_t>{1, 2, 3}));
  // A separator at the end adds no piece, whereas an empty piece between two separators is an
  // error, as the 1,,2 case shows.
  EXPECT_EQ(radix.ParseNumList("4,", 0, 9), (std::vector<int32_t>{4}));
  EXPECT_TRUE(radix.ParseNumList("   ", 0, 9).empty());
  EXPECT_THROW_MSG(radix.ParseNumList("1,,2", 0, 9), EConvertError, "'' is not a valid integer value");
  EXPECT_THROW_MSG(radix.ParseNumList("1,12", 0, 9), EConvertError,
                   "The number '12' should be between 0 and 9");
}

TEST(Bytes, U24FindAndCompare) {
  uint8_t field[3];
  // The value has more than 24 bits on purpose: the top byte 0x12 is dropped and 0x345678 comes
  // back.
  PutU24(field, 0x12345678);
  EXPECT_EQ(field[0], 0x78);
  EXPECT_EQ(field[2], 0x34);
  EXPECT_EQ(GetU24(field), 0x345678u);
  const uint8_t text[] = {0x61, 0x62, 0x0D, 0x63};
  // The byte 0x0D stands at index 2 and the expected result is 3, so positions count from 1; the
  // search limited to 2 bytes misses it.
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
  // The first argument counts fields of the given width, not bits: 0xB4 is 101 101 00, so field 1
  // of three bits is the second 101, which is 5.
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
  // Takes whole * 8 + last fields of one bit each, so the padding behind the last used bit is left
  // out.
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
  // The added string's count of odd bits comes before its count of whole bytes, the reverse of the
  // stream's pair. One byte and 2 bits join the 3 bits already there: 13 bits, hence whole 1 and
  // last 5.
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
  const TPatternSearch search(pattern, 4);
  const uint8_t data[] = {0x78, 0x78, 0x41, 0x42, 0x7A, 0x44, 0x79, 0x79};
  EXPECT_EQ(search.Forward(data, 8), 2);
  // Backward gets a pointer to the last byte and returns the distance back from it to the match's
  // start: 7 - 2 = 5. Forward returns the distance from the first byte.
  EXPECT_EQ(search.Backward(data + 7, 8), 5);
  EXPECT_EQ(search.Forward(data, 5), -1);  // pattern cut off by the length
  // Five bytes back from index 7 reach only index 3, and the match starts at 2.
  EXPECT_EQ(search.Backward(data + 7, 5), -1);
  EXPECT_EQ(search.Backward(data + 5, 4), 3);  // the match may start at the last byte examined

  int full[32];
  for (int k = 0; k < 32; ++k) full[k] = k;
  const TPatternSearch fullSearch(full, 32);
  uint8_t longData[40] = {};
  // The zeros at 0 to 4 equal the pattern's first value, so the search has to give up several
  // false starts before the match at 5. Backward from 39 then gives 39 - 5 = 34.
  for (int k = 0; k < 32; ++k) longData[k + 5] = uint8_t(k);
  EXPECT_EQ(fullSearch.Forward(longData, 40), 5);
  EXPECT_EQ(fullSearch.Backward(longData + 39, 40), 34);
  // The first search is untouched by the second one made after it.
  EXPECT_EQ(search.Forward(data, 8), 2);
}

}  // namespace
