/*
 * Turns edited text into the bytes of tape blocks, with words stored low byte first. Message,
 * symbol table and selection texts are split by MemoLines, while the pilot stream is parsed as one
 * list of numbers. Each parser fills a local vector and throws at the first bad entry, so a
 * failure hands back no partial bytes. The stream is checked against a symbol count, so the caller
 * needs that count before it parses the stream.
 */
#include "ui/commit_texts.h"

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/errors.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool LineEnd(char c) { return c == '\r' || c == '\n'; }

// Symbols a table may hold; reading stops one beyond, to report the excess.
constexpr int MaxSymbols = 256;
constexpr int MaxPulses = 255;
constexpr int MaxSelections = 255;
constexpr size_t MaxSelectionText = 255;

// Keeps the low 16 bits only, so a negative offset passed as uint32_t comes out in two's
// complement: -2 becomes FE FF.
void PutWord(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(uint8_t(value));
  bytes.push_back(uint8_t(value >> 8));
}

}  // namespace

// Inner empty lines are kept, so "a\n\nb" gives three lines, while "a\r\n" gives just "a" and
// empty text gives none.
std::vector<std::string> MemoLines(std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < text.size() && !LineEnd(text[end])) ++end;
    lines.emplace_back(text.substr(start, end - start));
    if (end == text.size()) break;
    // CR LF is one line break.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    if (start == text.size()) break;  // a final line break starts no line
  }
  return lines;
}

std::string TrimRight(std::string_view text) {
  while (!text.empty() && (Blank(text.back()) || LineEnd(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Trimming first drops empty lines at the end; those in the middle survive as consecutive CRs.
std::string MessageText(std::string_view text) {
  const std::vector<std::string> lines = MemoLines(TrimRight(text));
  std::string joined;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) joined += '\r';
    joined += lines[k];
  }
  return joined;
}

TSymbolTable ParseSymbolTable(std::string_view text, std::string_view word, TRadix radix) {
  struct TSymbol {
    int Flags;
    std::vector<int32_t> Pulses;
  };
  const std::string name = std::string(word);
  std::vector<TSymbol> symbols;
  for (const std::string& line : MemoLines(text)) {
    // Stops once 257 symbols are held, which is enough for the check after the loop to fail.
    if (int(symbols.size()) > MaxSymbols) break;
    const size_t colon = line.find(':');
    // Lines without a colon are skipped and take no number, so symbol n in a message counts from 0
    // over the definitions alone.
    if (colon == std::string::npos) continue;
    const std::string n = radix.NumText(int64_t(symbols.size()));
    const std::vector<int32_t> values =
        radix.ParseNumList(std::string_view(line).substr(colon + 1), 0, 65535);
    if (values.empty()) throw EConvertError("Missing definition for " + name + " symbol " + n);
    if (values[0] > 3) throw EConvertError("Unknown flags for " + name + " symbol " + n);
    TSymbol symbol{values[0], {}};
    // The first 0 ends the pulse list and later values are dropped, because 0 marks an unused slot
    // in the stored table.
    for (size_t k = 1; k < values.size() && values[k] != 0; ++k) symbol.Pulses.push_back(values[k]);
    if (int(symbol.Pulses.size()) > MaxPulses)
      throw EConvertError("Too much pulses for " + name + " symbol " + n);
    if (symbol.Pulses.empty()) throw EConvertError("No pulses for " + name + " symbol " + n);
    symbols.push_back(std::move(symbol));
  }
  if (int(symbols.size()) > MaxSymbols) throw EConvertError("Too much " + name + " symbols");

  TSymbolTable table;
  table.Count = int(symbols.size());
  // The slot width has to be known before any bytes are written, since every definition is padded
  // to the longest. With a longest symbol of two pulses, flags 0 and the single pulse 2168 become
  // 00 78 08 00 00.
  for (const TSymbol& symbol : symbols)
    table.MaxPulses = std::max(table.MaxPulses, int(symbol.Pulses.size()));
  for (const TSymbol& symbol : symbols) {
    table.Bytes.push_back(uint8_t(symbol.Flags));
    for (int k = 0; k < table.MaxPulses; ++k)
      PutWord(table.Bytes, k < int(symbol.Pulses.size()) ? uint32_t(symbol.Pulses[size_t(k)]) : 0);
  }
  return table;
}

std::vector<uint8_t> ParsePilotStream(std::string_view text, int symbols, TRadix radix) {
  const std::vector<int32_t> values = radix.ParseNumList(text, 0, 65535);
  std::vector<uint8_t> entries;
  // Tested before the symbol count, so an empty stream is accepted even when there is no table.
  if (values.empty()) return entries;
  // An even count is what makes reading values[k + 1] in the loop valid.
  if (values.size() % 2 != 0) throw EConvertError("Odd number of numbers in the pilot/sync block");
  if (symbols == 0) throw EConvertError("No pilot/sync symbol table");
  entries.reserve(values.size() / 2 * GeneralizedLayout::StreamEntrySize);
  for (size_t k = 0; k < values.size(); k += 2) {
    // Symbols count from 0, so the limit itself is already undefined. With at most 256 symbols the
    // number fits its byte: the values 0, 8063 become 00 7F 1F.
    if (values[k] >= symbols) throw EConvertError("Undefined pilot/sync symbol " + radix.NumText(values[k]));
    entries.push_back(uint8_t(values[k]));
    PutWord(entries, uint32_t(values[k + 1]));
  }
  return entries;
}

std::vector<uint8_t> ParseSelections(std::string_view text, int block, int32_t lo, int32_t hi, int& count,
                                     TRadix radix) {
  std::vector<uint8_t> entries;
  count = 0;
  int lineNumber = 0;
  for (const std::string& raw : MemoLines(text)) {
    // Blank lines count too, so the number in a message matches the line in the memo.
    ++lineNumber;
    // The line is trimmed on both sides; the description keeps the blanks
    // that follow the colon.
    std::string line = TrimRight(raw);
    line.erase(0, line.find_first_not_of(" \t"));
    if (line.empty()) continue;
    // Only the first colon separates; later ones belong to the description.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) throw EConvertError("Colon missing on line " + radix.NumText(lineNumber));
    const int32_t target = radix.ParseNumInRange(TrimRight(line.substr(0, colon)), lo, hi);
    const std::string description = line.substr(colon + 1);
    // The length is stored in one byte, hence the limit of 255.
    if (description.size() > MaxSelectionText)
      throw EConvertError("String on line " + radix.NumText(lineNumber) + " too long");
    if (count == MaxSelections) throw EConvertError("Too much selections");
    // Targets are stored relative to this block: target 8 in block 5 is stored as 3.
    PutWord(entries, uint32_t(target - block));
    entries.push_back(uint8_t(description.size()));
    entries.insert(entries.end(), description.begin(), description.end());
    ++count;
  }
  return entries;
}
