// The dump's search: the pattern typed into the numeric or the character
// field, its display, and the three find buttons over the visible data.
#include <cctype>

#include "tape/auxproc.h"
#include "views/data_window.h"
#include "views/data_window_parts.h"

namespace {

// Typed keys edit one shared pattern of byte values and wildcards, whichever field they come from,
// and each change redraws both fields and updates the find buttons. PatternDigit tells how many
// digits of the last entry are typed, 0 meaning that it is complete. The find methods search
// VisibleData, from its start or from Cursor, and hand the index, negative for no match, to
// FindAt.
constexpr int MaxPattern = 32;
constexpr int Wildcard = -1;

}  // namespace

void TDataW::PatternChanged() { ShowPattern(); }

void TDataW::ShowPattern() {
  const bool any = PatternLength > 0;
  FindFirstButton.Enabled = FindNextButton.Enabled = FindPrevButton.Enabled = any;
  std::string numbers, characters;
  for (int i = 0; i < PatternLength; ++i) {
    const int entry = Pattern[size_t(i)];
    if (entry == Wildcard) {
      numbers += ShowHex ? "?? " : "??? ";
      characters += '?';
    } else {
      numbers += Radix().ByteText(uint8_t(entry)) + " ";
      characters += entry >= 1 && entry <= 164 ? char(entry) : char(31);
    }
  }
  SetText(NumPatternEdit, numbers);
  SetText(CharPatternEdit, characters);
  const int length = int(numbers.size());
  // With an entry half typed the caret stands after its typed digits: hex "30 " has length 3 and
  // gives 1; decimal "120 " with two digits typed gives 4 + 2 - 4 = 2.
  if (PatternDigit == 0)
    NumPatternCaret = length;
  else
    NumPatternCaret = ShowHex ? length - 2 : length + PatternDigit - 4;
}

void TDataW::NumPatternKey(char key) {
  // Index 0 merely keeps the reference valid for an empty pattern; last is used only while
  // PatternDigit is above 0.
  int& last = Pattern[size_t(PatternLength > 0 ? PatternLength - 1 : 0)];
  const auto add = [this](int entry) { Pattern[size_t(PatternLength++)] = entry; };
  if (key == '\b') {
    PatternDigit = 0;
    if (PatternLength > 0) --PatternLength;
    PatternChanged();
    return;
  }
  // A full pattern refuses a new entry, but its last one may still get its remaining digits.
  if (PatternDigit == 0 && PatternLength == MaxPattern) return;
  if (key == '?') {
    if (PatternDigit > 0) {
      last = Wildcard;
      PatternDigit = 0;
    } else {
      add(Wildcard);
    }
    PatternChanged();
    return;
  }
  if (ShowHex) {
    const int c = std::toupper(static_cast<unsigned char>(key));
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return;
    if (PatternDigit > 0) {
      last = (last & 0xF0) | digit;
      PatternDigit = 0;
    } else {
      add(16 * digit);
      PatternDigit = 1;
    }
  } else {
    if (key < '0' || key > '9') return;
    const int digit = key - '0';
    switch (PatternDigit) {
      case 0:
        if (digit > 2) return;
        add(100 * digit);
        PatternDigit = 1;
        break;
      case 1:
        // The limit is checked as each digit comes, so the entry is a valid byte throughout: 2 and
        // 5 give 250, then 6 is refused since 256 exceeds 255.
        if (last + 10 * digit > 250) return;
        last += 10 * digit;
        PatternDigit = 2;
        break;
      default:
        if (last + digit > 255) return;
        last += digit;
        PatternDigit = 0;
        break;
    }
  }
  PatternChanged();
}

// A typed '?' is stored as its character code, not as the wildcard, though both look alike in the
// character field.
void TDataW::CharPatternKey(uint8_t key) {
  if (key == '\b') {
    if (PatternLength == 0) return;
    --PatternLength;
  } else {
    if (PatternLength == MaxPattern) return;
    Pattern[size_t(PatternLength++)] = key;
  }
  PatternDigit = 0;
  PatternChanged();
}

// Ends a half-typed entry at its present value: a lone decimal 2 stays as 200.
void TDataW::NumPatternLeave() {
  PatternDigit = 0;
  ShowPattern();
}

std::optional<TDataMessage> TDataW::FindAt(int64_t found) {
  if (found < 0) return TDataMessage{"Pattern not found", "Search"};
  Cursor = int32_t(found);
  AfterCursorMove();
  return std::nullopt;
}

std::optional<TDataMessage> TDataW::FindFirst() {
  if (PatternLength == 0) return std::nullopt;
  const TPatternSearch search(Pattern.data(), PatternLength);
  return FindAt(search.Forward(VisibleData.data(), VisibleLength));
}

std::optional<TDataMessage> TDataW::FindNext() {
  if (PatternLength == 0) return std::nullopt;
  const TPatternSearch search(Pattern.data(), PatternLength);
  const int64_t from = int64_t(Cursor) + 1;
  if (from >= VisibleLength) return FindAt(-1);
  const int64_t r = search.Forward(VisibleData.data() + from, VisibleLength - from);
  return FindAt(r < 0 ? -1 : from + r);
}

std::optional<TDataMessage> TDataW::FindPrev() {
  if (PatternLength == 0) return std::nullopt;
  const TPatternSearch search(Pattern.data(), PatternLength);
  if (Cursor < 1 || Cursor > VisibleLength) return FindAt(-1);
  const int64_t k = search.Backward(VisibleData.data() + Cursor - 1, Cursor);
  // k counts back from the byte before the cursor: Cursor 10 and k = 2 give 7.
  return FindAt(k < 0 ? -1 : Cursor - 1 - k);
}
