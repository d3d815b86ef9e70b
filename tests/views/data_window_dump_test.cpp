// The dump view of the Data Window model: its lines, keys, clicks, typing
// and the search.
#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"
#include "tape/errors.h"
#include "views/data_window.h"
#include "views/data_window_support.h"

namespace {

void Type(TDataW& window, const std::string& keys) {
  for (const char key : keys) window.DumpKeyPress(uint8_t(key));
}

// A hex line has 4 address digits and a 3-character separator (7), 16 cells of 3 characters with
// an extra blank after byte 8 (49), the second separator (2), 16 characters and a closing blank,
// 75 in all. Byte 0 therefore starts at index 7 and its character is at index 58.
TEST(DataWindowDump, LinesAsTheListPaintsThem) {
  Bytes data(18, 0x41);
  data[1] = 0x00;
  data[2] = 0xC1;
  {
    TDataW window;
    window.ShowHex = true;
    Open(window, data, {.BaseAddress = 0x8000});
    const TDumpLine line = window.DumpLine(0);
    EXPECT_EQ(line.Text.size(), 75u);
    // The byte 0x00 is shown as \x01, and 0xC1 as 'A' because 0xC1 & 0x7F is 0x41. The literal is
    // split after \x01 because a hex escape would otherwise swallow the As that follow.
    EXPECT_EQ(line.Text,
              "8000 | 41 00 C1 41 41 41 41 41  41 41 41 41 41 41 41 41 | A\x01"
              "AAAAAAAAAAAAAA ");
    EXPECT_EQ(line.Ink.size(), line.Text.size());
    EXPECT_EQ(line.Ink[7], TDumpInk::CursorEdit);  // first digit of the cursor byte, EditPos 1
    EXPECT_EQ(line.Ink[8], TDumpInk::Cursor);
    EXPECT_EQ(line.Ink[10], TDumpInk::Normal);
    EXPECT_EQ(line.Ink[58], TDumpInk::Cursor);   // the cursor byte's character
    EXPECT_EQ(line.Ink[60], TDumpInk::Inverse);  // 0xC1 has bit 7 set
    EXPECT_EQ(line.Text[60], 'A');

    const TDumpLine last = window.DumpLine(1);
    // The 14 absent bytes are padded with blanks, so the second bar stays at index 56 as in a full
    // line. The character column is not padded.
    EXPECT_EQ(last.Text, "8010 | 41 41" + std::string(14 * 3 + 1, ' ') + " | AA ");
  }
  TDataW window;
  window.ShowHex = false;
  Open(window, data, {.BaseAddress = 0x8000});
  // Decimal takes 5 address digits and 4 characters per cell: 8 + 16 * 4 + 1 + 2 + 16 + 1 = 92.
  EXPECT_EQ(window.DumpLine(0).Text.size(), 92u);
  EXPECT_EQ(window.DumpLine(0).Text.substr(0, 12), "32768 | 065 ");
  EXPECT_EQ(window.DumpLineCount, 2);
}

TEST(DataWindowDump, KeysMoveTheCursor) {
  TDataW window;
  Open(window, Bytes(100));
  window.PageLines = 2;
  // The steps run on one window, so each starts where the one before ended. A page is 2 lines of
  // 16 bytes: PageDown goes from 16 to 48 to 80, but from 96 it stops at 99, the last byte. PageUp
  // from 99 gives 67.
  const struct {
    TDumpKey Key;
    int32_t Cursor;
  } steps[] = {
      {TDumpKey::Up, 0},        {TDumpKey::Left, 0},  {TDumpKey::Down, 16},     {TDumpKey::PageDown, 48},
      {TDumpKey::PageDown, 80}, {TDumpKey::Down, 96}, {TDumpKey::PageDown, 99}, {TDumpKey::Right, 99},
      {TDumpKey::Up, 83},       {TDumpKey::Home, 0},  {TDumpKey::End, 99},      {TDumpKey::PageUp, 67},
  };
  for (const auto& step : steps) {
    window.DumpKeyDown(step.Key);
    EXPECT_EQ(window.Cursor, step.Cursor);
  }
  EXPECT_EQ(window.DumpSelectedLine, 4);
  EXPECT_EQ(window.CurrentAddressEdit.Text, std::to_string(16384 + 67));

  window.DumpKeyDown(TDumpKey::Tab);
  EXPECT_EQ(window.EditPos, 4);
  window.DumpKeyDown(TDumpKey::Tab);
  EXPECT_EQ(window.EditPos, 1);
}

TEST(DataWindowDump, MouseColumns) {
  TDataW window;
  window.ShowHex = true;
  Open(window, Bytes(20));
  const int w = 10;  // pixels per character; column c starts at 2 + (c + 7) * w
  const auto x = [](int column) { return 2 + (column + 4 + 3) * 10 + 5; };
  const struct {
    int Line, Column;
    int32_t Cursor;
    int EditPos;
  } clicks[] = {
      {0, 0, 0, 1},                            // first digit of byte 0
      {0, 4, 1, 2},                            // second digit of byte 1
      {0, 25, 8, 1},                           // after the extra blank: byte 8
      {0, 24, 8, 1},                           // the extra blank: nothing
      {1, 3, 17, 1},                           // the second line
      {0, 51, 0, 4},                           // the character of byte 0
      {1, 51 + 3, 19, 4}, {1, 51 + 5, 19, 4},  // no such byte: nothing
      {0, 2, 19, 4},                           // the blank after a byte: nothing
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.Column);
    window.DumpMouseDown(click.Line, x(click.Column), w);
    EXPECT_EQ(window.Cursor, click.Cursor);
    EXPECT_EQ(window.EditPos, click.EditPos);
  }
}

TEST(DataWindowDump, TypingInBothRadixes) {
  // A digit takes effect at once in its own place: hex 12F fills byte 0 and leaves F as the high
  // digit of byte 1. In decimal the first digit counts hundreds, so 09 gives 90 with the cursor
  // still on byte 0, and 299 ends as 255. Once the last byte is complete the cursor stays on it.
  const struct {
    bool Hex;
    const char* Keys;
    Bytes Expected;
    int32_t Cursor;
  } cases[] = {
      {true, "aB", {0xAB, 0x00}, 1},   {true, "1g2", {0x12, 0x00}, 1},  // g is not a digit
      {true, "12F", {0x12, 0xF0}, 1},  {false, "3", {0x00, 0x00}, 0},   // 300 and above is ignored
      {false, "299", {0xFF, 0x00}, 1}, {false, "123045", {123, 45}, 1}, {false, "09", {90, 0x00}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keys);
    TDataW window;
    window.ShowHex = c.Hex;
    Open(window, {0x00, 0x00});
    Type(window, c.Keys);
    EXPECT_EQ(window.RawData, c.Expected);
    EXPECT_EQ(Visible(window), c.Expected);
    EXPECT_EQ(window.Cursor, c.Cursor);
  }
}

TEST(DataWindowDump, TypingIntoAPartialLastByteAndTheCharacterColumn) {
  TDataW window;
  window.ShowHex = true;
  Open(window, {0x12, 0x30}, {.LastBits = 4});
  // End moves to the byte with 4 valid bits. A digit typed there turns 0x30 into 0x40 and makes
  // all 8 bits count.
  window.DumpKeyDown(TDumpKey::End);
  Type(window, "4");
  EXPECT_EQ(window.RawData, (Bytes{0x12, 0x40}));
  EXPECT_EQ(window.RawLastBits, 8);
  EXPECT_EQ(window.LastByteMask[7].Checked, true);

  TDataW characters;
  characters.ShowHex = true;
  Open(characters, {0x12, 0x30}, {.LastBits = 4});
  characters.DumpKeyDown(TDumpKey::Tab);
  // In the character column a partial byte stays partial: 'B' is 0x42, and its 4 valid bits leave
  // 0x40.
  Type(characters, "AB");
  EXPECT_EQ(characters.RawData, (Bytes{'A', 0x40}));  // the last byte keeps its 4 bits
  EXPECT_EQ(characters.RawLastBits, 4);
  EXPECT_EQ(characters.Cursor, 1);
}

// The accepted range does not wrap at 65536: 32 bytes from 65530 run to 65561, so 65560 means
// index 30. A rejected entry leaves the cursor where it was.
TEST(DataWindowDump, CurrentAddressField) {
  TDataW window;
  window.ShowHex = false;
  Open(window, Bytes(32), {.BaseAddress = 65530});
  window.CurrentAddressEdit.Text = "65560";
  window.CurrentAddressEdit.Modified = true;
  window.CurrentAddressEnter();
  EXPECT_EQ(window.Cursor, 30);
  window.CurrentAddressEdit.Text = "65562";
  window.CurrentAddressEdit.Modified = true;
  EXPECT_THROW_MSG(window.CurrentAddressEnter(), EConvertError,
                   "The number '65562' should be between 65530 and 65561");
  EXPECT_EQ(window.Cursor, 30);
}

// ---- Search --------------------------------------------------------------------

void Keys(TDataW& window, const std::string& keys) {
  for (const char key : keys) window.NumPatternKey(key);
}

// PatternLength tells how many entries of Pattern count. They are ints because -1 marks a wildcard
// beside the byte values 0 to 255.
std::vector<int> PatternOf(const TDataW& window) {
  return std::vector<int>(window.Pattern.begin(), window.Pattern.begin() + window.PatternLength);
}

TEST(DataWindowSearch, PatternEntry) {
  // A started number is stored at once with zeros for the digits to come: 2 is 200, hex a is A0. A
  // digit that would pass 255 is dropped. A question mark turns a started entry into a wildcard,
  // or adds one after a finished entry, and backspace removes the whole last entry.
  const struct {
    bool Hex;
    const char* Keys;
    std::vector<int> Expected;
    const char* Shown;
  } cases[] = {
      {false, "255", {255}, "255 "},
      {false, "26", {200}, "200 "},  // 260 is more than 250 allows
      {false, "1?", {-1}, "??? "},
      {false, "9", {}, ""},
      {false, "25?1", {-1, 100}, "??? 100 "},
      {true, "a", {0xA0}, "A0 "},
      {true, "aF?", {0xAF, -1}, "AF ?? "},
      {true, "aF1\b", {0xAF}, "AF "},
      {true, "x", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keys);
    TDataW window;
    window.ShowHex = c.Hex;
    Open(window, {1});
    Keys(window, c.Keys);
    EXPECT_EQ(PatternOf(window), c.Expected);
    EXPECT_EQ(window.NumPatternEdit.Text, c.Shown);
    EXPECT_EQ(window.FindFirstButton.Enabled, !c.Expected.empty());
  }
}

TEST(DataWindowSearch, CaretCharactersAndTheLimit) {
  TDataW window;
  window.ShowHex = false;
  Open(window, {1});
  Keys(window, "1");
  EXPECT_EQ(window.NumPatternCaret, 1);  // just after the digit typed
  Keys(window, "2");
  EXPECT_EQ(window.NumPatternCaret, 2);
  window.NumPatternLeave();
  EXPECT_EQ(window.NumPatternCaret, 4);
  window.CharPatternKey('A');
  window.CharPatternKey(0);
  window.CharPatternKey(200);
  // The 120 typed as a number appears here as 'x', while 0 and 200 are both displayed as 0x1F.
  EXPECT_EQ(window.CharPatternEdit.Text, std::string("x") + "A\x1F\x1F");
  window.CharPatternKey('\b');
  EXPECT_EQ(window.PatternLength, 3);

  TDataW full;
  full.ShowHex = false;
  Open(full, {1});
  // A pattern holds 32 entries and further keys are ignored. Backspace frees index 31, which the 1
  // then fills with 100.
  Keys(full, std::string(40, '?'));
  EXPECT_EQ(full.PatternLength, 32);
  full.CharPatternKey('A');
  EXPECT_EQ(full.PatternLength, 32);
  Keys(full, "\b1");
  EXPECT_EQ(full.PatternLength, 32);
  EXPECT_EQ(full.Pattern[31], 100);
}

TEST(DataWindowSearch, FindFirstNextPrev) {
  TDataW window;
  window.ShowHex = true;
  Open(window, {0x00, 0xAB, 0x01, 0xCD, 0xAB, 0x02, 0xCD, 0x00});
  Keys(window, "AB?CD");
  EXPECT_EQ(window.FindFirst(), std::nullopt);
  EXPECT_EQ(window.Cursor, 1);
  EXPECT_EQ(window.FindNext(), std::nullopt);
  EXPECT_EQ(window.Cursor, 4);
  const TDataMessage notFound{"Pattern not found", "Search"};
  EXPECT_EQ(window.FindNext(), notFound);
  EXPECT_EQ(window.Cursor, 4);
  window.DumpKeyDown(TDumpKey::End);
  EXPECT_EQ(window.FindPrev(), std::nullopt);
  EXPECT_EQ(window.Cursor, 4);
  EXPECT_EQ(window.FindPrev(), std::nullopt);
  EXPECT_EQ(window.Cursor, 1);
  EXPECT_EQ(window.CurrentAddressEdit.Text, "4001");

  // The cursor on the second byte of the only match: nothing lies wholly before it.
  TDataW only;
  only.ShowHex = true;
  Open(only, {0x00, 0xAB, 0xCD, 0x00});
  Keys(only, "ABCD");
  only.DumpKeyDown(TDumpKey::Right);
  only.DumpKeyDown(TDumpKey::Right);
  EXPECT_EQ(only.FindPrev(), notFound);
  EXPECT_EQ(only.Cursor, 2);

  // 32 wildcards match the first 32 bytes.
  TDataW wild;
  wild.ShowHex = true;
  Open(wild, Bytes(40, 9));
  Keys(wild, std::string(32, '?'));
  // From 39, the nearest 32-byte match wholly before the cursor starts at 39 - 32 = 7. FindNext
  // may overlap the current match: a start at 8 ends exactly at byte 40, while 9 would run past
  // the data.
  wild.DumpKeyDown(TDumpKey::End);
  EXPECT_EQ(wild.FindPrev(), std::nullopt);
  EXPECT_EQ(wild.Cursor, 7);
  EXPECT_EQ(wild.FindNext(), std::nullopt);
  EXPECT_EQ(wild.Cursor, 8);
  EXPECT_EQ(wild.FindNext(), notFound);
}

}  // namespace
