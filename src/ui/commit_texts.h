// The text forms that the editor panel's multi-line and list fields hold, read
// back into block bytes by the commit: Generalized data symbol tables and the
// pilot/sync stream, Select block selections, and message texts. Numbers
// follow the display radix; every failure throws EConvertError with the
// message the user sees under "Input error".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tape/auxproc.h"

// The lines of a memo's text; a line break is CR LF, LF or CR.
std::vector<std::string> MemoLines(std::string_view text);

// The text without its trailing blanks, tabs and line ends.
std::string TrimRight(std::string_view text);

// A memo's text as a block stores it: trailing blanks and line ends removed,
// each line break turned into a single CR.
std::string MessageText(std::string_view text);

// A Generalized data symbol table read from its text: one symbol per line
// that holds a ":", the flags and the pulses after the colon.
struct TSymbolTable {
  int Count = 0;      // symbols (0..256)
  int MaxPulses = 0;  // the largest pulse count of a symbol
  // Count definitions of a flags byte and MaxPulses WORD pulse slots each,
  // slots beyond a symbol's own pulses 0.
  std::vector<uint8_t> Bytes;
};
// word ("pilot/sync" or "data") names the table in the messages: "Missing
// definition for " word " symbol " n, "Unknown flags for ...", "Too much
// pulses for ...", "No pulses for ...", "Too much " word " symbols".
TSymbolTable ParseSymbolTable(std::string_view text, std::string_view word, TRadix radix);

// The pilot/sync stream read from its text: pairs of symbol and repetition
// count, stored 3 bytes each. Empty text gives no entries. Throws "Odd number
// of numbers in the pilot/sync block", "No pilot/sync symbol table" (when
// symbols is 0) and "Undefined pilot/sync symbol " s.
std::vector<uint8_t> ParsePilotStream(std::string_view text, int symbols, TRadix radix);

// The selections of a Select block at block `block` read from their text, as
// the entries the block stores after its count byte (offset to the target,
// text length, text); count receives their number. Targets lie in lo..hi.
// Throws "Colon missing on line " n, "String on line " n " too long", "Too
// much selections".
std::vector<uint8_t> ParseSelections(std::string_view text, int block, int32_t lo, int32_t hi, int& count,
                                     TRadix radix);
