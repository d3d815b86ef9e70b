/*
 * Converts trainers between their stored bytes and editable text. PokeLines writes records as
 * lines, and ParsePokeLines reverses it by splitting, trimming and upper-casing the text before
 * reading one record from each non-blank line. CrToCrLf and MemoToStored do the same for line
 * breaks, while TrainerSize measures a stored trainer without reading past its block.
 */
#include "ui/trainer_records.h"

#include <algorithm>

#include "tape/auxproc.h"
#include "tape/errors.h"

namespace {

// Without the cast, bytes from 128 up would be negative where char is signed and would be trimmed
// as blanks. CR and LF count as blank too, which MemoToStored relies on.
bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

// The lines of a memo's text. A line break is CR LF as the memo writes it,
// or a lone CR or LF as typed or pasted text may hold.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Takes the LF together with its CR; otherwise each CR LF would add an empty line and shift
    // the line numbers in messages.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The rest is added even when empty, so empty text gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// One POKE record from an upper-cased, trimmed line; lineNumber names the line
// in the message.
void ParsePokeLine(std::string_view s, int lineNumber, std::vector<uint8_t>& records, TRadix radix) {
  // Anything before the word is dropped, and a line without it is read from its start.
  if (const size_t poke = s.find("POKE"); poke != std::string_view::npos) s.remove_prefix(poke + 4);
  uint8_t flags = pokeNoBank;
  if (const size_t colon = s.find(':'); colon != std::string_view::npos) {
    // Assignment, not OR, so that pokeNoBank is cleared: "3:" gives flags 3.
    flags = static_cast<uint8_t>(radix.ParseNumInRange(Trim(s.substr(0, colon)), 0, 7));
    s.remove_prefix(colon + 1);
  }
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos)
    throw EConvertError("Comma expected in line " + std::to_string(lineNumber));
  const int32_t address = radix.ParseNumInRange(Trim(s.substr(0, comma)), 0, 65535);
  s = TrimLeft(s.substr(comma + 1));
  int32_t value = 0;
  if (!s.empty() && s.front() == '?') {
    flags |= pokeAsk;
    s.remove_prefix(1);
  }
  const size_t slash = s.find('/');
  // After "?" the value stays 0 and any text up to the slash is ignored.
  if (!(flags & pokeAsk)) value = radix.ParseNumInRange(Trim(s.substr(0, slash)), 0, 255);
  int32_t original = 0;
  if (slash != std::string_view::npos)
    original = radix.ParseNumInRange(Trim(s.substr(slash + 1)), 0, 255);
  else
    flags |= pokeNoOriginal;
  records.insert(records.end(), {flags, static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8),
                                 static_cast<uint8_t>(value), static_cast<uint8_t>(original)});
}

}  // namespace

size_t TrainerSize(std::span<const uint8_t> body, size_t offset) {
  if (offset >= body.size()) return 0;
  // With offset 0, L = 3 and p = 2, the count is at 4 and the size is 4 + 1 + 10 = 15.
  const size_t countAt = offset + 1 + body[offset];
  if (countAt >= body.size()) return 0;
  const size_t size = countAt + 1 + PokeRecordSize * body[countAt] - offset;
  return offset + size <= body.size() ? size : 0;
}

std::string TrainerLine(std::string_view description) {
  return "Trainer: " + std::string(description.substr(0, description.find('\r')));
}

std::string PokeLines(std::span<const uint8_t> records, TRadix radix) {
  std::string text;
  for (size_t at = 0; at + PokeRecordSize <= records.size(); at += PokeRecordSize) {
    const uint8_t flags = records[at];
    if (!text.empty()) text += "\r\n";
    text += "POKE ";
    if (!(flags & pokeNoBank)) text += std::to_string(flags & pokeBankMask) + ":";
    text += radix.NumText(GetU16(&records[at + 1])) + ",";
    text += flags & pokeAsk ? std::string("?") : radix.NumText(records[at + 3]);
    if (!(flags & pokeNoOriginal)) text += "/" + radix.NumText(records[at + 4]);
  }
  return text;
}

std::vector<uint8_t> ParsePokeLines(std::string_view text, TRadix radix) {
  std::vector<uint8_t> pokes{0};
  int lineNumber = 0;
  for (std::string_view line : SplitLines(text)) {
    ++lineNumber;
    // Stops before a 256th record could wrap the count byte to 0.
    if (pokes[0] == MaxTrainerItems) break;
    const std::string upper = Upper(Trim(line));
    if (upper.empty()) continue;
    ParsePokeLine(upper, lineNumber, pokes, radix);
    ++pokes[0];
  }
  return pokes;
}

std::string CrToCrLf(std::string_view text) {
  std::string shown;
  for (char c : text) {
    shown += c;
    if (c == '\r') shown += '\n';
  }
  return shown;
}

std::string MemoToStored(std::string_view text) {
  std::string stored;
  bool first = true;
  for (std::string_view line : SplitLines(TrimRight(text))) {
    // The flag keeps an empty first line: testing stored for emptiness would lose its break.
    if (!first) stored += '\r';
    stored.append(line);
    first = false;
  }
  return stored;
}
