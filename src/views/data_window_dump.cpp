// The dump view: its lines as the owner-drawn list paints them, the cursor
// moved by keys, clicks and the address field, and typing into the data.
#include <algorithm>
#include <cctype>

#include "tape/auxproc.h"
#include "tape/settings.h"
#include "views/data_window.h"
#include "views/data_window_parts.h"

namespace {

// Lays out the visible bytes sixteen to a line and turns keys, clicks and typed characters into
// cursor moves and in-place edits. RefreshDump has to run first, since it sets the column widths,
// DumpBase and EditPos that the rest relies on. DumpLine builds the columns and DumpMouseDown
// undoes the same layout by arithmetic, so the two must change together. EditPos is the shared
// mode: 0 is read-only, 1 to 3 a digit of the byte at Cursor, 4 the character column.
constexpr int32_t BytesPerLine = 16;

int HexDigit(uint8_t key) {
  const int c = std::toupper(key);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void TDataW::RefreshDump() {
  AddrWidth = Radix().WordWidth();
  ByteWidth = Radix().ByteWidth();
  // The data may have shrunk since the last refresh. Empty data is handled apart because clamp
  // needs an upper bound that is not below the lower one.
  Cursor = VisibleLength == 0 ? 0 : std::clamp(Cursor, 0, VisibleLength - 1);
  DumpBase = FirstAddress();
  SetText(CurrentAddressEdit, Radix().NumText(int64_t(DumpBase) + Cursor));
  ShowPattern();
  // The dump is read-only whenever VisibleData is not byte for byte RawData.
  if (Decrypting() || HideFlag || HideChecksum || ReverseOrderBox.Checked || FlipBytesBox.Checked)
    EditPos = 0;
  else if (EditPos == 0)
    EditPos = 1;
  // Rounds up, so 17 bytes give (17 + 15) / 16 = 2 lines and no bytes give none.
  DumpLineCount = (VisibleLength + BytesPerLine - 1) / BytesPerLine;
  DumpSelectedLine = Cursor / BytesPerLine;
  CameFromDump = true;
}

TDumpLine TDataW::DumpLine(int n) const {
  TDumpLine line;
  const auto put = [&line](const std::string& text, TDumpInk ink = TDumpInk::Normal) {
    line.Text += text;
    line.Ink.insert(line.Ink.end(), text.size(), ink);
  };
  put(Radix().WordText(uint16_t(DumpBase + BytesPerLine * n)) + " | ");
  const int64_t first = int64_t(BytesPerLine) * n;
  for (int b = 0; b < BytesPerLine; ++b) {
    if (b == 8) put(" ");
    const int64_t i = first + b;
    // Positions without a byte become blanks of the same width, so the second bar stays aligned on
    // a short last line.
    if (n < 0 || i >= VisibleLength) {
      put(std::string(size_t(ByteWidth) + 1, ' '));
      continue;
    }
    const std::string digits = Radix().ByteText(VisibleData[size_t(i)]);
    if (i != Cursor) {
      put(digits + " ");
      continue;
    }
    // Digits count from 1 like EditPos, so at most one gets the edit ink, and none does when
    // EditPos is 0 or 4.
    for (size_t d = 0; d < digits.size(); ++d)
      put(std::string(1, digits[d]), int(d) + 1 == EditPos ? TDumpInk::CursorEdit : TDumpInk::Cursor);
    put(" ");
  }
  put("| ");
  for (int b = 0; b < BytesPerLine && n >= 0 && first + b < VisibleLength; ++b) {
    const int64_t i = first + b;
    const uint8_t byte = VisibleData[size_t(i)];
    // Bit 7 is shown as inverse ink and the low seven bits as the character: 0xC1 is an inverse
    // "A". A zero becomes 1, so no null character enters the text.
    const uint8_t shown = uint8_t(byte & 0x7F) == 0 ? 1 : uint8_t(byte & 0x7F);
    const bool inverse = byte & 0x80;
    TDumpInk ink = inverse ? TDumpInk::Inverse : TDumpInk::Normal;
    if (i == Cursor) {
      const bool edit = EditPos == 4;
      ink = inverse ? (edit ? TDumpInk::CursorEditInverse : TDumpInk::CursorInverse)
                    : (edit ? TDumpInk::CursorEdit : TDumpInk::Cursor);
    }
    put(std::string(1, char(shown)), ink);
  }
  put(" ");
  return line;
}

void TDataW::AfterCursorMove() {
  DumpSelectedLine = Cursor / BytesPerLine;
  SetText(CurrentAddressEdit, Radix().NumText(int64_t(DumpBase) + Cursor));
}

void TDataW::DumpKeyDown(TDumpKey key) {
  if (VisibleLength == 0) return;
  const int32_t last = VisibleLength - 1;
  switch (key) {
    case TDumpKey::Tab:
      // Tab leaves Cursor alone and cannot lift read-only mode, because 0 stays 0.
      if (EditPos > 0) EditPos = EditPos == 4 ? 1 : 4;
      return;
    case TDumpKey::PageUp: Cursor = std::max(Cursor - BytesPerLine * std::max(PageLines, 1), 0); break;
    case TDumpKey::PageDown:
      Cursor = int32_t(std::min<int64_t>(int64_t(Cursor) + BytesPerLine * std::max(PageLines, 1), last));
      break;
    case TDumpKey::Home: Cursor = 0; break;
    case TDumpKey::End: Cursor = last; break;
    case TDumpKey::Left: Cursor = std::max(Cursor - 1, 0); break;
    case TDumpKey::Right: Cursor = std::min(Cursor + 1, last); break;
    case TDumpKey::Up:
      // On the first line Up does nothing, while Down stops at the last byte: with 20 bytes, 10
      // goes to 19.
      if (Cursor > 15) Cursor -= BytesPerLine;
      break;
    case TDumpKey::Down: Cursor = std::min(Cursor + BytesPerLine, last); break;
  }
  // A new byte is edited from its first digit; the character column is kept.
  if (EditPos >= 1 && EditPos <= 3) EditPos = 1;
  AfterCursorMove();
}

void TDataW::DumpMouseDown(int line, int x, int charWidth) {
  if (charWidth <= 0 || line < 0 || x < 2) return;
  const int c = (x - 2) / charWidth - AddrWidth - 3;
  if (c < 0) return;
  const int w = ByteWidth + 1;
  // Removes the extra blank between the halves. With ByteWidth 2, w is 3: column 25 becomes 24,
  // the first digit of byte 8, and column 24 becomes 23, a separator.
  const int d = c < 8 * w ? c : c - 1;
  const int b = d / w;
  const int64_t lineStart = int64_t(BytesPerLine) * line;
  if (b <= 15) {
    // The blank after a byte, and the extra one between the halves, are separators.
    if (d % w >= ByteWidth || lineStart + b >= VisibleLength) return;
    Cursor = int32_t(lineStart + b);
    if (EditPos > 0) EditPos = d % w + 1;
  } else {
    // The 3 stands for the blank between the halves and the "| " before the characters.
    const int e = c - 16 * w - 3;
    if (e < 0 || e > 15 || lineStart + e >= VisibleLength) return;
    Cursor = int32_t(lineStart + e);
    if (EditPos > 0) EditPos = 4;
  }
  AfterCursorMove();
}

// One index fits all three arrays only while no transformation is active, which a nonzero EditPos
// stands for.
void TDataW::WriteByte(int32_t index, uint8_t value) {
  RawData[size_t(index)] = ShownData[size_t(index)] = VisibleData[size_t(index)] = value;
}

void TDataW::DumpKeyPress(uint8_t key) {
  if (VisibleLength == 0 || EditPos == 0 || key == '\t') return;
  const int32_t last = VisibleLength - 1;
  if (EditPos == 4) {
    // The last byte keeps its used bits, and its unused bits stay 0.
    WriteByte(Cursor, Cursor == RawLength - 1 ? uint8_t(key & LastByteMaskOf(RawLastBits)) : key);
    if (Cursor < last) ++Cursor;
    if (EditingUnlocked) OkButton.Enabled = true;
    AfterCursorMove();
    return;
  }
  const int old = VisibleData[size_t(Cursor)];
  int value;
  if (ShowHex) {
    const int digit = HexDigit(key);
    if (digit < 0 || EditPos > 2) return;
    value = EditPos == 1 ? (old & 0x0F) | digit << 4 : (old & 0xF0) | digit;
  } else {
    if (key < '0' || key > '9') return;
    const int digit = key - '0';
    switch (EditPos) {
      // With old value 173, typing 2 gives 273 at the first digit, and typing 5 gives 153 at the
      // second.
      case 1: value = old % 100 + 100 * digit; break;
      case 2: value = old - old % 100 + 10 * digit + old % 10; break;
      default: value = old - old % 10 + digit; break;
    }
    // Only a first digit of 3 or more gets here; 256 to 299 are lowered to 255 instead.
    if (value >= 300) return;
    value = std::min(value, 255);
  }
  // Cursor may move on below, but the last byte test needs the byte that was written.
  const int32_t edited = Cursor;
  WriteByte(edited, uint8_t(value));
  if (++EditPos > (ShowHex ? 2 : 3)) {
    EditPos = 1;
    if (Cursor < last) ++Cursor;
  }
  AfterCursorMove();
  if (EditingUnlocked) OkButton.Enabled = true;
  // A digit typed into a partial last byte makes all its 8 bits used.
  if (edited == RawLength - 1 && RawLastBits < 8) {
    RawLastBits = VisibleLastBits = 8;
    UpdateLabels();
  }
}

void TDataW::CurrentAddressEnter() {
  if (!CurrentAddressEdit.Modified) return;
  const int32_t address =
      Radix().ParseNumInRange(CurrentAddressEdit.Text, DumpBase, DumpBase + VisibleLength - 1);
  Cursor = address - DumpBase;
  CurrentAddressEdit.Modified = false;
  AfterCursorMove();
}
