#include "views/basic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_throw_msg.h"
#include "support/tape_builder.h"

namespace {

using Lines = std::vector<std::string>;

// A program line: number (most significant byte first), length, text, 13.
Bytes Line(int number, const Bytes& text) {
  Bytes line = {uint8_t(number >> 8), uint8_t(number), 0, 0};
  line.insert(line.end(), text.begin(), text.end());
  line.push_back(13);
  const size_t length = text.size() + 1;
  line[2] = uint8_t(length);
  line[3] = uint8_t(length >> 8);
  return line;
}

// Characters of a text as bytes.
Bytes Chars(const std::string& text) { return Bytes(text.begin(), text.end()); }

// 14 and the small-integer form of n, as the Spectrum stores it after a number.
Bytes Hidden(int n) { return {14, 0, 0, uint8_t(n), uint8_t(n >> 8), 0}; }

// An array variable with its total length, dimension count and dimensions.
Bytes Array(uint8_t first, const std::vector<int>& dims, const Bytes& elements) {
  Bytes head = {first, 0, 0, uint8_t(dims.size())};
  for (int d : dims) head = head + Word(uint16_t(d));
  const size_t total = head.size() - 3 + elements.size();
  head[1] = uint8_t(total);
  head[2] = uint8_t(total >> 8);
  return head + elements;
}

Lines Program(const Bytes& bytes, TBasicOptions options = {}) {
  Lines lines;
  ListProgram(bytes.data(), int64_t(bytes.size()), lines, options);
  return lines;
}

Lines Variables(const Bytes& bytes, bool expectListed = true) {
  Lines lines;
  EXPECT_EQ(ListVariables(bytes.data(), int64_t(bytes.size()), lines, TRadix{}), expectListed);
  return lines;
}

constexpr uint8_t PRINT = 0xF5, IF = 0xFA, THEN = 0xCB, GOTO = 0xEC, LE = 0xC7, AT = 0xAC, RND = 0xA5,
                  FOR = 0xEB, TO = 0xCC, REM = 0xEA, CHR = 0xC2, LET = 0xF1;

const TBasicOptions ShowNumbers{true, false, false};
const TBasicOptions Speccy{false, true, false};
const TBasicOptions Basic128{false, false, true};

TEST(LineNumberText, FieldsAndSpectrumForm) {
  EXPECT_EQ(LineNumberText(0, false), "   0");
  EXPECT_EQ(LineNumberText(10, false), "  10");
  EXPECT_EQ(LineNumberText(9999, true), "9999");
  EXPECT_EQ(LineNumberText(10000, false), ":000");
  EXPECT_EQ(LineNumberText(10000, true), "10000");
  EXPECT_EQ(LineNumberText(16383, false), "@383");
  EXPECT_EQ(LineNumberText(1234, false), "1234");  // decimal in either radix
}

TEST(ListProgram, KeywordsAndBlanks) {
  EXPECT_EQ(Program({0, 10, 7, 0, PRINT, '"', 'A', '"', 13}), Lines{"  10 PRINT \"A\""});

  const Bytes ifLine =
      Line(20, Bytes{IF, 'a', LE, '1'} + Hidden(1) + Bytes{THEN, GOTO, '1', '0'} + Hidden(10));
  EXPECT_EQ(Program(ifLine), Lines{"  20 IF a<=1 THEN GO TO 10"});
  EXPECT_EQ(Program(ifLine, ShowNumbers), Lines{"  20 IF a<=1[1] THEN GO TO 10[10]"});

  // Function-group words take no blank in front; a statement word after a
  // blank takes none either.
  EXPECT_EQ(Program(Line(1, {PRINT, AT, '1', ',', '2', ';', RND, ' ', FOR, CHR, 'x'})),
            Lines{"   1 PRINT AT 1,2;RND FOR CHR$ x"});
  // Block graphics leave the blank flag as it was; other characters set it.
  EXPECT_EQ(Program(Line(2, {PRINT, 0x80, TO})), Lines{"   2 PRINT \x80TO "});
  EXPECT_EQ(Program(Line(3, {'x', 0x90, TO})), Lines{"   3x\x90 TO "});
}

TEST(ListProgram, Keywords128k) {
  const Bytes line = Line(5, {0xA3, 0xA4, '1'});
  EXPECT_EQ(Program(line), Lines{"   5\xA3\xA4"
                                 "1"});
  EXPECT_EQ(Program(line, Basic128), Lines{"   5 SPECTRUM PLAY 1"});
}

TEST(ListProgram, LineNumbersAboveTheEditorsRange) {
  EXPECT_EQ(Program(Line(10000, {REM})), Lines{":000 REM "});
  EXPECT_EQ(Program(Line(10000, {REM}), ShowNumbers), Lines{"10000 REM "});
}

TEST(ListProgram, EmbeddedControls) {
  struct Case {
    Bytes text;
    const char* plain;
    const char* speccy;
    bool hex = false;
  };
  const std::vector<Case> cases = {
      {{PRINT, 22, 5, 10, 'x'}, "   1 PRINT [at 5,10]x", "   1 PRINT x"},
      {{PRINT, 22, 5, 10, 'x'}, "   1 PRINT [at 5,A]x", "   1 PRINT x", true},
      {{PRINT, 16, 2, 17, 6, 'x'}, "   1 PRINT [ink 2][paper 6]x", "   1 PRINT x"},
      {{PRINT, 18, 1, 19, 1, 20, 0, 21, 1},
       "   1 PRINT [flash 1][bright 1][inverse 0][over 1]",
       "   1 PRINT "},
      {{PRINT, 'a', 6, 'b'}, "   1 PRINT a[comma]b", "   1 PRINT a    b"},
      {{PRINT, 'a', 8, 'b'}, "   1 PRINT a[back]b", "   1 PRINT b"},
      {{PRINT, 'a', 9, PRINT}, "   1 PRINT a[right]PRINT ", "   1 PRINT aPRINT "},
      {{PRINT, 23, 20, 0, 'x'}, "   1 PRINT [tab 20]x", "   1 PRINT          x"},
      // TAB to the column the text is already at writes no blanks and keeps
      // the blank flag.
      {{'a', 'b', 'c', 'd', 'e', 'f', 23, 10, 0, PRINT}, "   1abcdef[tab 10] PRINT ", "   1abcdef PRINT "},
      {{'a', 1, 'b', 31}, "   1a?b?", "   1a?b?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    TBasicOptions plain, speccy = Speccy;
    plain.Radix = speccy.Radix = TRadix{c.hex};
    EXPECT_EQ(Program(Line(1, c.text), plain), Lines{c.plain});
    EXPECT_EQ(Program(Line(1, c.text), speccy), Lines{c.speccy});
  }
}

TEST(ListProgram, CommasAlignToHalfScreen) {
  // 4 columns of line number, PRINT and a blank: column 10, then 16, then 0.
  EXPECT_EQ(Program(Line(1, {PRINT, 6, 'a', 6, 'b'}), Speccy),
            (Lines{"   1 PRINT      a               ", "b"}));
}

TEST(ListProgram, SpeccyFormattingWrapsAt32Columns) {
  const Bytes text = Bytes{REM} + Chars(std::string(60, 'x'));
  const Lines lines = Program(Line(7, text), Speccy);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "   7 REM " + std::string(23, 'x'));
  EXPECT_EQ(lines[1], std::string(32, 'x'));
  EXPECT_EQ(lines[2], std::string(5, 'x'));
  EXPECT_EQ(Program(Line(7, text)).size(), 1u);
}

TEST(ListProgram, NumbersAfterNumbers) {
  // The byte after a hidden number is taken in the same step: 13 ends the
  // line, another 14 shows as "?".
  EXPECT_EQ(Program(Line(1, Bytes{'1'} + Hidden(1) + Hidden(2) + Bytes{'x'}), ShowNumbers),
            Lines{"   11[1]??????x"});
  EXPECT_EQ(Program(Line(1, Bytes{'1'} + Hidden(1) + Bytes{13, 'x'}) + Line(2, {'y'})),
            (Lines{"   11", "   2y"}));
}

TEST(ListProgram, SeveralLinesFollowTheStoredLengths) {
  // The second line's stored length is 2 bytes too long: the walk stops at
  // its 13, the next line is sought after the stored length.
  Bytes second = Line(20, {PRINT});
  second[2] += 2;
  const Bytes program =
      Line(10, {LET, 'a', '='}) + second + Bytes{0xFF, 0xFF} + Line(30, {'z'}) + Bytes{0x80};
  EXPECT_EQ(Program(program), (Lines{"  10 LET a=", "  20 PRINT ", "  30z"}));
}

TEST(ListProgram, CutData) {
  struct Case {
    Bytes bytes;
    Lines lines;
    TBasicOptions options;
  };
  const std::vector<Case> cases = {
      {{0, 1, 9}, {}, {}},           // fewer than 4 bytes
      {{0, 1, 9, 0}, {"   1"}, {}},  // a head and no text
      {{0, 1, 9, 0, PRINT, '1', 14, 0, 0}, {"   1 PRINT 1[?]"}, ShowNumbers},
      {{0, 1, 9, 0, PRINT, 16}, {"   1 PRINT [ink ?]"}, {}},
      {{0, 1, 9, 0, 22, 1}, {"   1[at 1,?]"}, {}},
      {{0, 1, 9, 0, 22}, {"   1[at ?,?]"}, {}},
      {{0, 1, 9, 0, 23}, {"   1[tab ?]"}, {}},
      {{0, 1, 9, 0, 23}, {"   1"}, Speccy},
      {{0x40, 1, 9, 0, 'x', 13}, {}, {}},  // not a line number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "" : c.lines[0]);
    EXPECT_EQ(Program(c.bytes, c.options), c.lines);
  }
}

TEST(ListVariables, EveryKind) {
  const Bytes pi = {0x82, 0x49, 0x0F, 0xDA, 0xA2};
  const Bytes five = {0, 0, 5, 0, 0};
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {Bytes{0x41, 3, 0} + Chars("abc"), "a$(3)=\"abc\""},
      {Bytes{0x63} + pi, "c=3.141592653"},
      {Bytes{0xA4, 'e', 'l', 't', 'a' | 0x80} + five, "delta=5"},
      {Array(0x81, {3}, five + five + five), "a(3)=(5,5,5)"},
      {Array(0xC2, {2, 3}, Chars("abcdef")), "b$(2,3)=(\"abc\",\"def\")"},
      {Array(0xC2, {5}, Chars("hello")), "b$(5)=(\"hello\")"},
      {Bytes{0xE9} + Bytes{0, 0, 1, 0, 0} + Bytes{0, 0, 10, 0, 0} + Bytes{0, 0, 2, 0, 0} + Bytes{20, 0, 3},
       "FOR i=1 TO 10 STEP 2 AT LINE 20 STATEMENT 3"},
      {{0x00, 0x0A, 2, 0, 0xEA, 13}, ""},  // byte 0 ends the list
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(text);
    if (text.empty()) {
      EXPECT_EQ(Variables(bytes + Bytes{0x80}, false), Lines{});
    } else {
      EXPECT_EQ(Variables(bytes + Bytes{0x80}), Lines{text});
    }
  }
}

TEST(ListVariables, NestedArrays) {
  Bytes numbers;
  for (int n = 1; n <= 6; ++n) numbers = numbers + Bytes{0, 0, uint8_t(n), 0, 0};
  EXPECT_EQ(Variables(Array(0x81, {2, 3}, numbers) + Bytes{0x80}), Lines{"a(2,3)=((1,2,3),(4,5,6))"});

  Bytes cube;
  for (int n = 1; n <= 8; ++n) cube = cube + Bytes{0, 0, uint8_t(n), 0, 0};
  EXPECT_EQ(Variables(Array(0x83, {2, 2, 2}, cube) + Bytes{0x80}),
            Lines{"c(2,2,2)=(((1,2),(3,4)),((5,6),(7,8)))"});

  const Bytes strings = Array(0xC4, {2, 2, 2}, Chars("abcdefgh")) + Bytes{0x80};
  EXPECT_EQ(Variables(strings), Lines{"d$(2,2,2)=((\"ab\",\"cd\"),(\"ef\",\"gh\"))"});

  // Data ending right after the last element leaves the inner bracket open:
  // the listing closes brackets only while bytes remain.
  EXPECT_EQ(Variables(Array(0x81, {2, 3}, numbers)), Lines{"a(2,3)=((1,2,3),(4,5,6)"});
}

TEST(ListVariables, SeveralVariablesAndTheEnd) {
  const Bytes area = Bytes{0x61, 0, 0, 1, 0, 0} + Bytes{0x42, 1, 0, 'z'} + Bytes{0x80, 0x61, 0, 0, 9, 0, 0};
  EXPECT_EQ(Variables(area), (Lines{"a=1", "b$(1)=\"z\""}));
  Lines none;
  EXPECT_FALSE(ListVariables(Bytes{0x80}.data(), 1, none, TRadix{}));
  EXPECT_TRUE(none.empty());
}

TEST(ListVariables, ProgramLineWhereAVariableWasExpected) {
  // A line (number 10, length 2) is skipped as a whole; the variable after it
  // is listed.
  const Bytes area = Bytes{0x00, 0x0A, 2, 0, REM, 13} + Bytes{0x61, 0, 0, 4, 0, 0, 0x80};
  Bytes shifted = Bytes{0x01, 0x0A, 2, 0, REM, 13} + Bytes{0x61, 0, 0, 4, 0, 0, 0x80};
  EXPECT_EQ(Variables(shifted), (Lines{"???", "a=4"}));
  EXPECT_EQ(Variables(area, false), Lines{});
}

TEST(ListVariables, CutData) {
  const Bytes five = {0, 0, 5, 0, 0};
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {{0x41, 5, 0, 'a', 'b'}, "a$(5)=\"ab"},
      {{0x61, 0, 0, 1}, "a=???"},
      {{0xA2, 'e', 'l'}, "bel???"},
      {{0xA2, 'x' | 0x80, 0, 0, 1, 0}, "bx=???"},
      {{0x81, 99, 0}, "a(???"},
      {{0x81, 99, 0, 0}, "a(???"},
      {{0x81, 99, 0, 2, 3, 0, 0, 0}, "a(3,0???"},
      {{0x81, 99, 0, 2, 3, 0, 7}, "a(3???"},
      {Bytes{0x81, 99, 0, 1, 3, 0} + five + five + Bytes{0, 0}, "a(3)=(5,5???"},
      {Bytes{0x81, 99, 0, 2, 2, 0, 2, 0} + five + five + five + Bytes{0}, "a(2,2)=((5,5),(5???"},
      {Bytes{0xC1, 99, 0, 2, 2, 0, 3, 0} + Chars("abcd"), "a$(2,3)=(\"abc\",\"d"},
      {Bytes{0xE9} + five + five + Bytes{0, 0}, "FOR i=5 TO 5 STEP ???"},
      {Bytes{0xE9} + five + five + five + Bytes{1, 0}, "FOR i=5 TO 5 STEP 5 AT LINE 1 STATEMENT ???"},
      {Bytes{0xE9, 0, 0, 0}, "FOR i=???"},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Variables(bytes), Lines{text});
  }
}

// Data whose stored lengths do not match its text: every line or array lists
// the rest of the data, so a whole listing would grow with the square of the
// data. The listing stops at its bound with the cut line, and what it lists
// up to there is what an unbounded listing shows.
Bytes Repeated(const Bytes& piece, size_t size) {
  Bytes bytes;
  while (bytes.size() < size) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

size_t TextSize(const Lines& lines) {
  size_t size = 0;
  for (const std::string& line : lines) size += line.size();
  return size;
}

TEST(ListProgram, LinesOfLengthZeroWithoutTheirEndAreCutAtTheBound) {
  // Line 1, length 0, and no 13: each line is the rest of the data as "?".
  const Bytes bytes = Repeated({0, 1, 0, 0}, 65536);
  for (const TBasicOptions& options : {TBasicOptions{}, ShowNumbers, Speccy}) {
    const Lines lines = Program(bytes, options);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.back(), ListingCutLine);
    EXPECT_LE(TextSize(lines), size_t(ListingBound) + 100);
    if (!options.SpeccyFormatting) {
      EXPECT_EQ(lines[0], "   1" + std::string(65532, '?'));
      EXPECT_EQ(lines[1], "   1" + std::string(65528, '?'));
    }
  }
  // Numbers hidden without "Show numbers" are read but write nothing: the
  // reading alone is bounded too.
  const Lines hidden = Program(Repeated({0, 1, 0, 0, 14, 0, 0, 1, 0, 0}, 65536));
  EXPECT_EQ(hidden.back(), ListingCutLine);
  EXPECT_LT(hidden.size(), 200u);
}

TEST(ListProgram, AProgramThatEndsAtTheBoundIsNotCut) {
  // One line whose text just fits: nothing follows it, so nothing is cut.
  const Bytes text(size_t(ListingBound / 2 - 8), 'x');
  const Lines lines = Program(Line(1, text));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 4 + text.size());
}

TEST(ListVariables, ArraysLongerThanTheirStoredLengthAreCutAtTheBound) {
  // "a" arrays of stored length 1 whose 129 dimensions and elements run over
  // the arrays that follow every 4 bytes.
  const Bytes area = Repeated({0x81, 1, 0, 0x81}, 65536);
  const Lines lines = Variables(area);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines.back(), ListingCutLine);
  EXPECT_LE(TextSize(lines), size_t(ListingBound) + 8 * area.size());
  EXPECT_EQ(lines[0].substr(0, 16), "a(385,33024,385,");
}

}  // namespace
