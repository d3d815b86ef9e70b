// The text forms of the editor panel's multi-line fields, read back into
// block bytes.
#include "ui/commit_texts.h"

#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"
#include "support/tape_builder.h"
#include "tape/errors.h"

namespace {

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int k = 0; k < count; ++k) text += line + "\r\n";
  return text;
}

std::string NumberList(int count, const std::string& number) {
  std::string text = number;
  for (int k = 1; k < count; ++k) text += ", " + number;
  return text;
}

}  // namespace

TEST(CommitTexts, MemoLinesAndMessages) {
  EXPECT_EQ(MemoLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(MemoLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(MemoLines("").empty());
  // Trailing blanks and line ends go; inner line breaks become one CR.
  EXPECT_EQ(MessageText("Press\r\nPLAY  \r\n \r\n"), "Press\rPLAY");
  EXPECT_EQ(MessageText("one  two \n"), "one  two");
}

TEST(CommitTexts, SymbolTable) {
  // The number before the colon plays no part; pulses end at the first 0;
  // lines without a colon are skipped; slots beyond a symbol's pulses are 0.
  const TSymbolTable table =
      ParseSymbolTable("3: 1; 500, 0, 700\r\nno colon\r\nx: 0; 100, 200", "data", TRadix{});
  EXPECT_EQ(table.Count, 2);
  EXPECT_EQ(table.MaxPulses, 2);
  EXPECT_EQ(table.Bytes, (Bytes{1} + Word(500) + Word(0) + Bytes{0} + Word(100) + Word(200)));
  // 256 symbols of 255 pulses are the most a table holds.
  const TSymbolTable full = ParseSymbolTable(Lines(256, "0: 2; " + NumberList(255, "7")), "data", TRadix{});
  EXPECT_EQ(full.Count, 256);
  EXPECT_EQ(full.MaxPulses, 255);
  EXPECT_TRUE(ParseSymbolTable("", "data", TRadix{}).Bytes.empty());
}

TEST(CommitTexts, SymbolTableFailures) {
  struct TCase {
    std::string Text, Message;
  };
  const TCase cases[] = {
      {"0: 0; 100\r\n1:", "Missing definition for pilot/sync symbol 1"},
      {"0: 4; 100", "Unknown flags for pilot/sync symbol 0"},
      {"0: 0; 100\r\n0: 0; " + NumberList(256, "9"), "Too much pulses for pilot/sync symbol 1"},
      {"0: 1; 0, 5", "No pulses for pilot/sync symbol 0"},
      {"0: 1", "No pulses for pilot/sync symbol 0"},
      {Lines(257, "s: 0; 1"), "Too much pilot/sync symbols"},
      {"0: 0; 65536", "The number ' 65536' should be between 0 and 65535"},
      {"0: 0; 1x", "'1x' is not a valid integer value"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    EXPECT_THROW_MSG(ParseSymbolTable(c.Text, "pilot/sync", TRadix{}), EConvertError, c.Message);
  }
  // Symbol numbers in the messages follow the display radix.
  const TRadix radix{true};
  EXPECT_THROW_MSG(ParseSymbolTable(Lines(10, "0: 0; 1") + "0: 9; 1", "data", radix), EConvertError,
                   "Unknown flags for data symbol A");
}

TEST(CommitTexts, PilotStream) {
  EXPECT_EQ(ParsePilotStream("0, 100;", 1, TRadix{}), (Bytes{0} + Word(100)));
  EXPECT_EQ(ParsePilotStream("0, 8063; 1, 1", 2, TRadix{}), (Bytes{0} + Word(8063) + Bytes{1} + Word(1)));
  EXPECT_TRUE(ParsePilotStream("  \r\n", 0, TRadix{}).empty());
  struct TCase {
    std::string Text;
    int Symbols;
    std::string Message;
  };
  const TCase cases[] = {
      {"0, 100, 1", 2, "Odd number of numbers in the pilot/sync block"},
      {"0, 100", 0, "No pilot/sync symbol table"},
      {"0, 100; 2, 1", 2, "Undefined pilot/sync symbol 2"},
      // A line break does not end an item: "100\r\n1" is one number.
      {"0, 100\r\n1, 1", 2, "'100\r\n1' is not a valid integer value"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    EXPECT_THROW_MSG(ParsePilotStream(c.Text, c.Symbols, TRadix{}), EConvertError, c.Message);
  }
}

TEST(CommitTexts, Selections) {
  int count = 0;
  // Block 5: targets are stored relative to it; the text after the colon is
  // kept with its leading blank; empty lines are skipped.
  const Bytes entries = ParseSelections("  3 : Load  \r\n\r\n7:Run", 5, 1, 9, count, TRadix{});
  EXPECT_EQ(count, 2);
  EXPECT_EQ(entries, (Word(0xFFFE) + Bytes{5, ' ', 'L', 'o', 'a', 'd'} + Word(2) + Bytes{3, 'R', 'u', 'n'}));
  EXPECT_EQ(ParseSelections(Lines(255, "1:x"), 1, 1, 1, count, TRadix{}).size(), 255u * 4);
  EXPECT_EQ(count, 255);

  struct TCase {
    std::string Text, Message;
  };
  const TCase cases[] = {
      {"1:a\r\n\r\nLoad", "Colon missing on line 3"},
      {"1:" + std::string(256, 'x'), "String on line 1 too long"},
      {Lines(256, "1:x"), "Too much selections"},
      {"10: far", "The number '10' should be between 1 and 9"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    EXPECT_THROW_MSG(ParseSelections(c.Text, 1, 1, 9, count, TRadix{}), EConvertError, c.Message);
  }
}
