// The program blocks of real tapes list the same program as fuse-emulator-
// utils' `listbasic` does: the same line numbers, keywords, strings and
// numbers. Its output is kept beside each tape as <file>.listbasic.txt.
//
// The two listings write some things differently; the test brings ours into
// listbasic's notation before comparing:
// - Line numbers: listbasic writes them right-aligned in 5 columns and a
//   blank; ours in 4 columns, and the blank after them is the blank a
//   statement word takes after a character that is not a blank. Both texts
//   are compared without their leading blanks.
// - Embedded controls (colours, AT, TAB, comma, cursor left and right):
//   listbasic leaves them out; ours shows them in brackets ([ink 7]).
// - Block graphics (128-143) and user-defined graphics (144-164): ours writes
//   the character codes as they are; listbasic writes a backslash and two
//   quadrant characters (\' for top-left, for instance), or \a ... \u.
// - listbasic always reads 163 and 164 as SPECTRUM and PLAY; ours does with
//   "128k BASIC", which the comparison uses.
// - Hidden numbers: neither listing shows them here.
// - A line's end: listbasic walks the line's stored length, ours walks to the
//   line's 13 (and then goes on after the stored length). They differ only on
//   tapes that hide things in line lengths: zesarux_elautobus.tzx, whose line
//   10 stores a length far beyond the block (listbasic stops with "attempt to
//   read past end of block"), is therefore not compared.
// - listbasic lists every program of a tape one after the other; these tapes
//   hold one each.
#include "views/basic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "script/decode_info.h"
#include "support/tape_from_bytes.h"
#include "views/view_data.h"

namespace {

struct TNumberedLine {
  int Number = 0;
  std::string Text;
  bool operator==(const TNumberedLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TNumberedLine& line) {
  return out << line.Number << " [" << line.Text << "]";
}

std::string WithoutLeadingBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

// listbasic's way of writing the Spectrum's graphics characters.
std::string ListbasicCharacter(uint8_t c) {
  if (c >= 144 && c <= 164) return std::string("\\") + char('a' + (c - 144));
  if (c < 128 || c > 143) return std::string(1, char(c));
  // One character per column: top quadrant ', bottom ., both :.
  const auto column = [](bool top, bool bottom) {
    return top ? (bottom ? ':' : '\'') : (bottom ? '.' : ' ');
  };
  const int n = c - 128;
  return std::string("\\") + column(n & 2, n & 8) + column(n & 1, n & 4);
}

std::vector<TNumberedLine> OurListing(const std::string& fileName) {
  TTape tape;
  EXPECT_LT(LoadInto(tape, fileName), 16);
  // The first program block: the one that "View data" opens in the BASIC view.
  TScriptMachine machine;
  int block = 1;
  while (block <= tape.LastBlock &&
         !(IsDecodableBlock(tape.BlockId(block)) && ViewDataOf(machine, tape, block, TRadix{}).View == 2))
    ++block;
  EXPECT_LE(block, tape.LastBlock) << "no program block";
  if (block > tape.LastBlock) return {};
  const TViewData data = ViewDataOf(machine, tape, block, TRadix{});
  std::vector<std::string> lines;
  ListProgram(data.Bytes.data(), int64_t(data.Bytes.size()), lines, {false, false, true});

  const std::regex controls(
      R"(\[(ink|paper|flash|bright|inverse|over|at|tab) [^\]]*\]|\[(comma|back|right)\])");
  std::vector<TNumberedLine> result;
  for (const std::string& line : lines) {
    TNumberedLine numbered;
    // 4 characters; above 9999 the first is the character 48 + thousands.
    numbered.Number = (uint8_t(line[0]) > '9' ? (uint8_t(line[0]) - '0') * 1000 + std::stoi(line.substr(1, 3))
                                              : std::stoi(line.substr(0, 4)));
    std::string text;
    for (const char c : std::regex_replace(line.substr(4), controls, ""))
      text += ListbasicCharacter(uint8_t(c));
    numbered.Text = WithoutLeadingBlanks(text);
    result.push_back(numbered);
  }
  return result;
}

std::vector<TNumberedLine> ListbasicListing(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  EXPECT_TRUE(in) << fileName;
  std::vector<TNumberedLine> result;
  std::string line;
  while (std::getline(in, line)) {
    TNumberedLine numbered;
    size_t end = 0;
    numbered.Number = std::stoi(line, &end);
    numbered.Text = WithoutLeadingBlanks(line.substr(end));
    result.push_back(numbered);
  }
  return result;
}

TEST(ListProgramAgainstListbasic, RealTapes) {
  for (const char* name :
       {"libspectrum_standard-tap.tap", "zasm_template_tap.tap", "zxsp_currah_uspeech_tests.tap",
        "zxsp_shock_megademo.tap", "eightyone_residos.tzx", "zesarux_explodingplanets.tzx"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string("tests/data/") + name;
    const std::vector<TNumberedLine> ours = OurListing(file);
    const std::vector<TNumberedLine> theirs = ListbasicListing(file + ".listbasic.txt");
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(ours[i], theirs[i]);
  }
}

}  // namespace
