// Line texts, size texts and colours of blocks, header texts and symbol
// table listings.
#include "tape/describe.h"

#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"
#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"

namespace {

// A 19-byte header block's data: flag 0, type, ten-character name, length,
// first and second parameter, checksum.
Bytes Header(uint8_t type, const std::string& name, uint16_t length, uint16_t first, uint16_t second) {
  Bytes data{0x00, type};
  data.insert(data.end(), name.begin(), name.end());
  data = data + Word(length) + Word(first) + Word(second);
  // The checksum is the XOR of the bytes before it, flag included. With a ten-character name the
  // result is 2 + 10 + 6 + 1 = 19 bytes, the size a header must have; a name of another length
  // would no longer make a header.
  uint8_t sum = 0;
  for (uint8_t b : data) sum ^= b;
  data.push_back(sum);
  return data;
}

// A Generalized data block with no pilot, a 2-symbol alphabet of 2 pulses
// each and the given number of 1-bit data symbols.
Bytes Generalized(uint32_t dataSymbols) {
  // Two entries of 5 bytes: a flag byte, then two pulse lengths, low byte first. 0x0357 is 855 and
  // 0x06AE is 1710.
  const Bytes table = {0, 0x57, 0x03, 0x57, 0x03, 1, 0xAE, 0x06, 0xAE, 0x06};
  // One bit a symbol, rounded up to whole bytes: 12 symbols take (12 + 7) / 8 = 2 bytes, the size
  // text expected for block 12 below.
  const Bytes data((dataSymbols + 7) / 8, 0xA5);
  const Bytes rest = Word(1000) + DWord(0) + Bytes{0, 0} + DWord(dataSymbols) + Bytes{2, 2} + table + data;
  // The leading length counts what follows it and not its own four bytes.
  return DWord(uint32_t(rest.size())) + rest;
}

// Gathers the line DescribeBlock returns and the two values it leaves in the look, so that a test
// can compare them together.
struct TDescribed {
  std::string Line;
  std::string SizeText;
  uint32_t Color;
};

// Block i described into a look whose colour was colourBefore.
TDescribed Describe(const TTape& tape, int i, uint32_t colourBefore = 0) {
  // The old size text is set to "stale" so that a block without a size shows whether DescribeBlock
  // clears it. The given colour likewise shows whether the block's colour was set or left alone.
  TBlockLook look{0, colourBefore, "stale"};
  const std::string line = DescribeBlock(tape, i, TRadix{}, look);
  return {line, look.SizeText, look.Color};
}

// The line text alone.
std::string LineOf(const TTape& tape, int i, TRadix radix) {
  TBlockLook look;
  return DescribeBlock(tape, i, radix, look);
}

TEST(DescribeBlock, EveryBlockTypeInDecimal) {
  // Thirty characters is the longest text shown whole. Block 26 has just that many, while block 27
  // has one more and ends in "...". The 40-character group name of block 15 is cut to 30 without
  // dots.
  const std::string text30(30, 't');
  // The expected texts depend on the order here. The jump of -3 is block 17 and so names block 14,
  // and having 40 blocks pads the numbers 1 to 9 to two places. A block put in the middle shifts
  // the numbers after it and needs its own row in the table below.
  const Bytes image =
      TapeBuilder()
          .Standard(1000, Header(0, "Program   ", 1000, 10, 900))  // 1
          .Standard(1000, Bytes(300, 0x55))
          .Turbo(Header(3, "Screen    ", 6912, 16384, 32768))
          .Turbo(Bytes(40, 1), 3)
          .PureTone(2168, 3223)  // 5
          .Pulses({667, 735})
          .PureData(Bytes(5, 0), 4)
          .Raw(0x15, Word(79) + Word(0) + Bytes{8} + U24(3) + Bytes{1, 2, 3})
          .Raw(0x16, DWord(38) + Bytes(29, 0) + Bytes{8} + Bytes(3, 0) + U24(2) + Bytes{1, 2})
          .Raw(0x17, DWord(20) + Bytes(8, 0) + Bytes{8} + Bytes(6, 0) + U24(2) + Bytes{1, 2})  // 10
          .Raw(0x18, DWord(14) + Word(0) + U24(44100) + Bytes{1} + DWord(2) + Bytes{1, 2, 3, 4})
          .Raw(0x19, Generalized(12))
          .Pause(0)
          .Pause(500)
          .Group(std::string(40, 'g'))  // 15
          .GroupEnd()
          .Jump(-3)
          .Loop(5)
          .LoopEnd()
          .Raw(0x26, Word(1) + Word(uint16_t(-2)))  // 20
          .Raw(0x27, {})
          .Raw(0x28, Word(4) + Bytes{1} + Word(1) + Bytes{0})
          .Raw(0x2A, DWord(0))
          .Raw(0x2B, DWord(1) + Bytes{0})
          .Raw(0x2B, DWord(1) + Bytes{7})  // 25
          .Text(text30)
          .Text(text30 + "u")
          .Raw(0x31, Bytes{5, 2, 'h', 'i'})
          .Raw(0x32, Word(4) + Bytes{1, 0, 1, 'x'})
          .Raw(0x33, Bytes{1, 0, 0, 0})  // 30
          .Raw(0x34, Bytes(8, 0))
          .Custom("POKEs", Bytes(3, 0))
          .Custom("Instructions", Bytes(12, 0))
          .Custom("Decode info", Bytes(11, 0))
          .Raw(0x40, Bytes{0} + U24(2) + Bytes{1, 2})  // 35
          .Raw(0x40, Bytes{1} + U24(0))
          .Raw(0x40, Bytes{9} + U24(0))
          .Glue()
          .Raw(0x60, DWord(2) + Bytes{1, 2})
          .Custom("Spectrum Screen", {})  // 40
          .File();
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, image), 0);
  // Stops the test here on a wrong count, because the loop below uses the block number to index a
  // table of 40 rows.
  ASSERT_EQ(tape.LastBlock, 40);
  const uint32_t untouched = 0x123456;  // checksummed data keep their colour
  const TDescribed expected[] = {
      {" 1  Std speed Prog: Program   ; L: 1000, P: 900, S: 10", "19", untouched},
      {" 2  Standard speed data ", "300", untouched},
      {" 3  Turbo speed Bytes: Screen    ; S: 16384, L: 6912", "19", untouched},
      {" 4  Turbo loading data ", "40", untouched},
      {" 5  Pure tone", "", clBlue},
      {" 6  Sequence of 2 pulses", "", clBlue},
      {" 7  Pure data", "5", untouched},
      {" 8  Direct recording", "3", clBlue},
      {" 9  C64 ROM type data", "2", clGrey},
      {"10  C64 turbo tape data", "2", clGrey},
      {"11  CSW recording", "4", clBlue},
      {"12  Generalized data", "2", untouched},
      {"13  Stop the tape", "", clBlue},
      {"14  Pause 500 ms", "", clBlue},
      {"15  Group " + std::string(30, 'g'), "", clBlue},
      {"16  Group end", "", clBlue},
      {"17  Jump to block 14", "", clBlue},
      {"18  Loop 5 times", "", clBlue},
      {"19  Loop end", "", clBlue},
      {"20  Call sequence", "", clBlue},
      {"21  Return from sequence", "", clBlue},
      {"22  Select", "", clBlue},
      {"23  Stop the tape if in 48K mode", "", clBlue},
      {"24  Set signal level low", "", clBlue},
      {"25  Set signal level high", "", clBlue},
      {"26  Text: " + text30, "", clBlue},
      {"27  Text: " + text30 + "...", "", clBlue},
      {"28  Message", "", clBlue},
      {"29  Archive info", "", clBlue},
      {"30  Hardware type", "", clBlue},
      {"31  Emulation info", "", clGrey},
      {"32  Custom info POKEs           ", "3", clBlue},
      {"33  Custom info Instructions    ", "12", clGrey},
      {"34  Custom info Decode info     ", "11", clBlue},
      {"35  Z80 snapshot", "2", clGrey},
      {"36  SNA snapshot", "0", clGrey},
      {"37  Snapshot of unknown type", "0", clGrey},
      {"38  Glue", "", clBlue},
      {"39  <<< UNKNOWN >>>", "", clMaroon},
      {"40  Custom info Spectrum Screen ", "0", clGrey},
  };
  // Blocks count from 1 and the table from 0, hence i - 1.
  for (int i = 1; i <= tape.LastBlock; ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    const TDescribed got = Describe(tape, i, untouched);
    EXPECT_EQ(got.Line, expected[i - 1].Line);
    EXPECT_EQ(got.SizeText, expected[i - 1].SizeText);
    EXPECT_EQ(got.Color, expected[i - 1].Color);
  }
}

TEST(DescribeBlock, NumbersFollowTheRadix) {
  // TRadix{true} gives hexadecimal and the default TRadix{} decimal.
  const TRadix radix{true};
  TapeBuilder builder;
  // The 26 pauses put the jump at block 27, 1B in hexadecimal, so that its number and its target,
  // 26 or 1A, both need a letter. The pause of 100 ms reads as 64.
  for (int k = 0; k < 26; ++k) builder.Pause(100);
  builder.Jump(-1).Standard(0, Header(0, "hex       ", 0x1234, 0xA, 0xFFFF)).Loop(255);
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, builder.File()), 0);
  EXPECT_EQ(LineOf(tape, 1, radix), " 1  Pause 64 ms");
  EXPECT_EQ(LineOf(tape, 27, radix), "1B  Jump to block 1A");
  TBlockLook look;
  // The radix reaches the header's numbers and the size text too: S is 0xA, and the 19 bytes of
  // data are told as 13.
  EXPECT_EQ(DescribeBlock(tape, 28, radix, look), "1C  Std speed Prog: hex       ; L: 1234, P: FFFF, S: A");
  EXPECT_EQ(look.SizeText, "13");
  EXPECT_EQ(LineOf(tape, 29, radix), "1D  Loop FF times");
}

TEST(DescribeBlock, BlockNumbersArePaddedToTheLastBlock) {
  TapeBuilder builder;
  // With 120 blocks the numbers are three places wide, so block 5 gets two leading spaces.
  for (int k = 0; k < 120; ++k) builder.Raw(0x22, {});
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, builder.File()), 0);
  EXPECT_EQ(LineOf(tape, 5, TRadix{}), "  5  Group end");
  EXPECT_EQ(LineOf(tape, 120, TRadix{}), "120  Group end");
}

// Which parameters are shown, and in what order, depends on the type byte. For a number array the
// name comes from the high byte of the first parameter: 0x8100 | 'a' is 0x8161, and 0x81 & 0x1F =
// 1 is the first letter, "a". Bytes outside printable ASCII in a file name pass through unchanged,
// and type 4 gives an empty text.
TEST(HeaderText, EveryHeaderType) {
  struct TCase {
    Bytes Data;
    std::string Text;
  } cases[] = {
      {Header(0, "run       ", 9857, 1, 9857), "Prog: run       ; L: 9857, P: 9857, S: 1"},
      {Header(1, "numbers   ", 50, 0x8100 | 'a', 0), "NumAr: numbers   ; L: 50, N: a"},
      // Only the low five bits of the name byte count: 0xD3 gives "s".
      {Header(2, "chars     ", 7, 0xD300, 0), "CharAr: chars     ; L: 7, N: s"},
      {Header(3, "scr\x01\x7f\x80\xff  x", 6912, 16384, 32768),
       std::string("Bytes: scr\x01\x7f\x80\xff  x; S: 16384, L: 6912")},
      {Header(4, "other     ", 1, 2, 3), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(HeaderText(c.Data, TRadix{}), c.Text);
  }
  // Too few bytes for a header: nothing is read beyond what is given.
  Bytes shortHeader = Header(0, "short     ", 1, 2, 3);
  // Seventeen bytes end in the middle of the second parameter, so the type and the name are still
  // there but the header is not complete.
  shortHeader.resize(17);
  EXPECT_EQ(HeaderText(shortHeader, TRadix{}), "");
}

TEST(DescribeBlock, HeaderLikeDataThatIsNoHeader) {
  // Length and flag are those of a header but the type is unknown, so the line keeps "Std speed "
  // with nothing after it.
  Bytes typeFour = Header(4, "name      ", 1, 2, 3);
  Bytes flagged = Header(0, "name      ", 1, 2, 3);
  // Only the flag byte changes; the length and the type byte still look like a header's.
  flagged[0] = 0xFF;
  const Bytes image = TapeBuilder()
                          .Standard(0, typeFour)
                          .Standard(0, flagged)
                          .Turbo(Header(0, "name      ", 1, 2, 3), 7)
                          .Standard(0, Header(0, "name      ", 1, 2, 3) + Bytes{0})
                          .File();
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, image), 0);
  EXPECT_EQ(LineOf(tape, 1, TRadix{}), "1  Std speed ");
  EXPECT_EQ(LineOf(tape, 2, TRadix{}), "2  Standard speed data ");
  // A Turbo block whose last byte has 7 used bits is described as data, although its 19 bytes
  // would make a header.
  EXPECT_EQ(LineOf(tape, 3, TRadix{}), "3  Turbo loading data ");
  // One byte more, 20 in place of 19, is enough to make it plain data.
  EXPECT_EQ(LineOf(tape, 4, TRadix{}), "4  Standard speed data ");
}

TEST(DescribeBlock, FieldsBeyondAShortBlockReadAsZero) {
  // Blocks read by the DWORD rule can be shorter than the fields a
  // description reads; nothing beyond the block counts.
  const Bytes image = TapeBuilder()
                          .Raw(0x16, DWord(0))
                          .Raw(0x2B, DWord(0))
                          .Raw(0x17, DWord(2) + Bytes{0xFF, 0xFF})
                          .Raw(0x19, DWord(14) + Word(0) + DWord(0) + Bytes{0, 0} + DWord(0) + Bytes{0, 0})
                          .Custom("Picture", {})
                          .File();
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, image), 0);
  EXPECT_EQ(Describe(tape, 1).SizeText, "0");
  // The level byte is missing and reads as 0, which means low.
  EXPECT_EQ(Describe(tape, 2).Line, "2  Set signal level low");
  EXPECT_EQ(Describe(tape, 3).SizeText, "0");
  // The 14 bytes hold the fixed fields in full, 2 + 4 + 2 + 4 + 2, with no symbols, so no data are
  // left to count.
  EXPECT_EQ(Describe(tape, 4).SizeText, "0");
  EXPECT_EQ(Describe(tape, 5).Color, clGrey);
}

TEST(ListSymbols, ListsPulsesUpToTheFirstZero) {
  // An entry is a flag byte and room for three pulses, 1 + 3 * 2 = 7 bytes. A pulse of 0 ends the
  // listing of its symbol, yet the entry keeps its full size: symbol 2 shows 1 and not the 5
  // behind the zero.
  const Bytes table = Bytes{0} + Word(855) + Word(855) + Word(0) +  // symbol 0
                      Bytes{2} + Word(0) + Word(7) + Word(9) +      // symbol 1: first pulse 0
                      Bytes{3} + Word(1) + Word(0) + Word(5) +      // symbol 2
                      Bytes{1} + Word(300) + Word(301) + Word(302);
  // Two bytes in front of the table show that reading starts at the given offset, 2.
  const Bytes bytes = Bytes{0xEE, 0xEE} + table;
  std::vector<std::string> lines{"kept"};
  // The arguments after the bytes are the offset, the pulses per symbol and the number of symbols.
  // The result is the offset just past the table, 2 + 4 * 7 = 30, and new lines go after those
  // already in the list.
  EXPECT_EQ(ListSymbols(bytes, 2, 3, 4, lines, TRadix{}), 2 + 4 * 7);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"kept", "0: 0; 855, 855", "1: 2; ", "2: 3; 1", "3: 1; 300, 301, 302"}));
  const TRadix radix{true};
  lines.clear();
  // Starting at the fourth entry, offset 23, the symbol is numbered 0 again: numbers count from
  // the start of the call and not of the table. 300 is 12C in hexadecimal.
  EXPECT_EQ(ListSymbols(bytes, 2 + 3 * 7, 3, 1, lines, radix), 2 + 4 * 7);
  EXPECT_EQ(lines, std::vector<std::string>{"0: 1; 12C, 12D, 12E"});
}

TEST(ListSymbols, StopsListingAtTheEndOfTheBytes) {
  const Bytes bytes = Bytes{0} + Word(855) + Bytes{1, 0x10};  // the second symbol is cut
  std::vector<std::string> lines;
  // Three entries of 3 bytes end at offset 9 although just 5 bytes are given. The result is worked
  // out from the counts, so it can lie past the end, and a caller must check it before reading
  // there.
  EXPECT_EQ(ListSymbols(bytes, 0, 1, 3, lines, TRadix{}), 9);
  EXPECT_EQ(lines, std::vector<std::string>{"0: 0; 855"});
}

}  // namespace
