#include "tape/tape_length.h"

#include <gtest/gtest.h>

#include "support/deflate.h"
#include "support/tape_from_bytes.h"

namespace {

constexpr double Second = 3500000;

double Length(const Bytes& file) {
  TTape tape;
  EXPECT_EQ(LoadBytes(tape, file), 0);
  return TapeLength(tape);
}

// A 19-byte header block: flag, 17 bytes of 0 and a last byte of 0xFF.
Bytes Header(uint8_t flag) {
  Bytes data(19, 0);
  data[0] = flag;
  data[18] = 0xFF;
  return data;
}

Bytes Generalized(const Bytes& afterLength) { return DWord(uint32_t(afterLength.size())) + afterLength; }

TEST(TapeLength, EveryBlockKind) {
  struct Case {
    const char* Name;
    Bytes File;
    double Want;  // without the closing second
  };
  // Turbo: pilot 3 x 2000, syncs 600 + 700, the bits 1010 0000 11 (used
  // bits 2 of the second byte) at 500 / 1000 per pulse, pause 2 ms.
  const Bytes turbo = Word(2000) + Word(600) + Word(700) + Word(500) + Word(1000) + Word(3) + Bytes{2} +
                      Word(2) + U24(2) + Bytes{0xA0, 0xC0};
  // Generalized data: pilot symbols {flags, 1000, 0, 7} and {flags, 300,
  // 200, 0}: the first ends at its 0, the second plays both pulses. The
  // stream plays symbol 0 twice and symbol 1 once. Data symbols (4, 2 bits
  // each) of 100 * (number + 1) and a second pulse of 0: 1 2 3 0.
  const Bytes generalized =
      Generalized(Word(5) + DWord(2) + Bytes{3, 2} + DWord(4) + Bytes{2, 4} + Bytes{0} + Word(1000) +
                  Word(0) + Word(7) + Bytes{0} + Word(300) + Word(200) + Word(0) + Bytes{0, 2, 0, 1, 1, 0} +
                  Bytes{0} + Word(100) + Word(0) + Bytes{0} + Word(200) + Word(0) + Bytes{0} + Word(300) +
                  Word(0) + Bytes{0} + Word(400) + Word(0) + Bytes{0b01101100});
  const Case cases[] = {
      {"empty tape", TapeBuilder().File(), 0},
      {"header, flag 0", TapeBuilder().Standard(1000, Header(0)).File(),
       17480584 + 667 + 735 + 2 * (144 * 855 + 8 * 1710) + 1000 * 3500},
      {"header, flag 0xFF", TapeBuilder().Standard(1000, Header(0xFF)).File(),
       6987464 + 667 + 735 + 2 * (136 * 855 + 16 * 1710) + 1000 * 3500},
      {"standard block without data", TapeBuilder().Standard(0, {}).File(), 6987464 + 667 + 735},
      {"turbo", TapeBuilder().Raw(0x11, turbo).File(),
       3 * 2000 + 600 + 700 + 2 * (6 * 500 + 4 * 1000) + 2 * 3500},
      {"pure tone", TapeBuilder().PureTone(1000, 100).File(), 100000},
      {"pulse sequence", TapeBuilder().Pulses({100, 200, 65535}).File(), 65835},
      {"pure data, 3 used bits", TapeBuilder().PureData({0xFF, 0xA0}, 3, 7).File(),
       2 * (10 * 1710 + 1 * 855) + 7 * 3500},
      {"direct recording",
       TapeBuilder().Raw(0x15, Word(79) + Word(3) + Bytes{4} + U24(2) + Bytes{1, 2}).File(),
       79 * 12 + 3 * 3500},
      {"generalized data", TapeBuilder().Raw(0x19, generalized).File(),
       2 * 1000 + 500 + (200 + 300 + 400 + 100) + 5 * 3500},
      {"pause and stop", TapeBuilder().Pause(250).Pause(0).File(), 250 * 3500},
      {"loop of 3 around a pure tone", TapeBuilder().Loop(3).PureTone(1000, 100).LoopEnd().File(), 300000},
      {"information blocks", TapeBuilder().Text("x").Group("g").GroupEnd().File(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Length(c.File), c.Want + Second);
  }
}

Bytes Csw(uint32_t rate, int compression, uint32_t count, const Bytes& data) {
  const Bytes body = Word(2) + U24(rate) + Bytes{uint8_t(compression)} + DWord(count) + data;
  return TapeBuilder().Raw(0x18, DWord(uint32_t(body.size())) + body).File();
}

// A CSW block lasts as long as its pulses (5, 10 000 and 7 samples here), as
// many as its count says, at its rate, and its pause.
TEST(TapeLength, CswBlockLastsAsLongAsItsPulses) {
  const Bytes three = {5, 0, 0x10, 0x27, 0, 0, 7};
  const double pause = 2 * 3500;
  EXPECT_EQ(Length(Csw(7000, 1, 3, three)), 10012 * 500 + pause + Second);
  EXPECT_EQ(Length(Csw(7000, 2, 3, Deflated(three))), 10012 * 500 + pause + Second);
  EXPECT_EQ(Length(Csw(7000, 1, 2, three)), 10005 * 500 + pause + Second);
  // A pulse of 0 samples lasts no time and the pulses after it count, as
  // the walker plays them; at a rate of 0 only pulses that last at all are
  // the longest a pulse can be.
  const Bytes withEmpty = {5, 0, 0, 0, 0, 0, 7, 3};
  EXPECT_EQ(Length(Csw(7000, 1, 4, withEmpty)), 15 * 500 + pause + Second);
  EXPECT_EQ(Length(Csw(0, 1, 4, withEmpty)), 3 * 2147483647.0 + pause + Second);
  // Two million pulses of 10 000 samples at 44 100 Hz: far beyond 32 bits
  // (and beyond 64) in T-states times the rate.
  const uint32_t many = 2000000;
  Bytes pulses;
  for (uint32_t k = 0; k < many; ++k) pulses.insert(pulses.end(), {0, 0x10, 0x27, 0, 0});
  EXPECT_DOUBLE_EQ(Length(Csw(44100, 2, many, Deflated(pulses))),
                   many * 10000.0 * Second / 44100 + pause + Second);
}

TEST(TapeLength, NeverEndingFlowStillHasALength) {
  // Block 3 jumps back to block 2 for ever: blocks 1 and 2 count once.
  EXPECT_EQ(Length(TapeBuilder().PureTone(1000, 1).PureTone(10, 1).Jump(-1).File()), 1010 + Second);
  // A Loop end and a Return without their starts do nothing.
  EXPECT_EQ(Length(TapeBuilder().PureTone(1000, 1).LoopEnd().Raw(0x27, {}).File()), 1000 + Second);
}

TEST(TapeLength, LongSilentLoopCountsNothing) {
  // 65 535 passes of 2 000 calls of a pause of 0, then a tone.
  TapeBuilder b;
  Bytes calls = Word(2000);
  for (int k = 0; k < 2000; ++k) calls.insert(calls.end(), {3, 0});
  b.Loop(65535).Raw(0x26, calls).LoopEnd().Jump(3).Pause(0).Raw(0x27, {}).PureTone(100, 5);
  EXPECT_EQ(Length(b.File()), 500 + Second);
}

TEST(TapeLength, DataClaimedBeyondTheBlockIsNotCounted) {
  // A Generalized data block whose TOTD claims four billion symbols while it
  // holds one byte of them counts the 8 symbols it holds.
  const Bytes hostile = Generalized(Word(0) + DWord(0) + Bytes{0, 0} + DWord(0xFFFFFFFF) + Bytes{1, 2} +
                                    Bytes{0} + Word(100) + Bytes{0} + Word(200) + Bytes{0x0F});
  TTape tape;
  tape.NewTape();
  tape.Image = TapeBuilder(0).Raw(0x19, hostile).File();
  tape.Blocks.push_back(TBlockEntry{10, int32_t(hostile.size()) + 1});
  tape.LastBlock = 1;
  EXPECT_EQ(TapeLength(tape), 4 * 100 + 4 * 200 + Second);
}

}  // namespace
