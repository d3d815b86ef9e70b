// The BASIC listing: a ZX Spectrum BASIC program and its variables area, as
// they lie in memory and on tape, turned into lines of text. Characters 128 and
// above are written into the text as they are (the Spectrum's character set).
//
// Every reader here takes a byte count and never reads beyond it: data that
// ends inside a line, a number or an array is listed as far as it goes, with
// "?" or "???" where the rest is missing.
//
// The work and text of one listing are bounded: each program line is written
// up to its 13 (which shows code hidden behind short stored lengths), so data
// whose lengths do not match its text, such as lengths of 0 and no 13, would
// otherwise list the rest of the data once per line. Past ListingBound the
// listing ends with ListingCutLine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "views/five_byte.h"

// The three option boxes of the listing.
struct TBasicOptions {
  bool ShowNumbers = false;       // "Show numbers": the hidden 5-byte forms in [brackets]
  bool SpeccyFormatting = false;  // "Speccy formatting": controls applied, 32-column lines
  bool Basic128k = false;         // "128k BASIC": 0xA3/0xA4 are SPECTRUM and PLAY
  TRadix Radix{};                 // the display radix of the numbers listed
};

// Bytes read plus characters written (and a fixed cost for each 5-byte number
// converted) after which one listing, of a program or of a variables area,
// stops; real programs and variables stay far below it.
constexpr int64_t ListingBound = int64_t(1) << 20;
// The last line of a listing that reached ListingBound.
extern const char* const ListingCutLine;

// The line-number field: right-aligned in 4 characters up to 9999; above that
// 5 digits with "Show numbers", else the Spectrum's character 48 + n div 1000
// followed by the last three digits. Always decimal.
std::string LineNumberText(int lineNumber, bool showNumbers);

// Appends the listing of the program in bytes[0 .. count-1] to lines, ended by
// ListingCutLine when it reached ListingBound.
void ListProgram(const uint8_t* bytes, int64_t count, std::vector<std::string>& lines,
                 const TBasicOptions& options);

// Appends one line per variable of the variables area in bytes[0 .. count-1]
// (ended by the byte 128), numbers in radix, ended by ListingCutLine when it
// reached ListingBound; true when at least one variable was listed.
bool ListVariables(const uint8_t* bytes, int64_t count, std::vector<std::string>& lines, TRadix radix);
