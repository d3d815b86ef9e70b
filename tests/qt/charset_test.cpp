#include "qt/charset.h"

#include <gtest/gtest.h>

namespace {

using qtui::Latin1Bytes;
using qtui::Latin1Text;
using qtui::SpectrumChar;

TEST(SpectrumCharset, CodesThatDifferFromAscii) {
  const struct {
    uint8_t code;
    char16_t expected;
  } cases[] = {
      {0x41, u'A'},      {0x20, u' '},      {0x5E, u'\u2191'}, {0x60, u'\u00A3'},
      {0x7F, u'\u00A9'}, {0x80, u' '},      {0x81, u'\u259D'}, {0x82, u'\u2598'},
      {0x83, u'\u2580'}, {0x84, u'\u2597'}, {0x8A, u'\u258C'}, {0x8C, u'\u2584'},
      {0x8F, u'\u2588'}, {144, u'A'},       {164, u'U'},       {0x00, u'\u00B7'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.code));
    EXPECT_EQ(SpectrumChar(c.code), QChar(c.expected));
  }
}

TEST(SpectrumCharset, QuadrantsFollowTheBitsOfTheCode) {
  // Bit 0 top right, bit 1 top left, bit 2 bottom right, bit 3 bottom left:
  // a code and its complement (within 128..143) together fill the cell, so
  // the two glyphs must be different and the full block is 143.
  EXPECT_EQ(SpectrumChar(128 + 0b0011), QChar(u'\u2580'));  // both top: upper half
  EXPECT_EQ(SpectrumChar(128 + 0b1100), QChar(u'\u2584'));  // both bottom: lower half
  EXPECT_EQ(SpectrumChar(128 + 0b0101), QChar(u'\u2590'));  // both right: right half
  EXPECT_EQ(SpectrumChar(128 + 0b1010), QChar(u'\u258C'));  // both left: left half
  EXPECT_EQ(SpectrumChar(128 + 0b0110), QChar(u'\u259A'));  // top left + bottom right
  EXPECT_EQ(SpectrumChar(128 + 0b1001), QChar(u'\u259E'));  // top right + bottom left
}

TEST(Latin1Text, EveryByteSurvivesTheRoundTrip) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(char(b));
  const QString text = Latin1Text(bytes);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text[0xA3], QChar(u'\u00A3'));
  EXPECT_EQ(Latin1Bytes(text), bytes);
  EXPECT_EQ(Latin1Bytes(QStringLiteral("a\u20ACb")), "a?b");
}

}  // namespace
