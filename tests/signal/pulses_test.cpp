#include "signal/pulses.h"

#include <gtest/gtest.h>

#include "signal/signal_support.h"
#include "support/deflate.h"
#include "support/expect_throw_msg.h"
#include "tape/csw_pulses.h"

namespace {

// One sample per T-state: every pulse length shows to the T-state.
constexpr int32_t TStateRate = 3500000;

Bytes Csw(uint16_t pause, uint32_t rate, uint32_t count, const Bytes& rle) {
  const Bytes body = Word(pause) + U24(rate) + Bytes{1} + DWord(count) + rle;
  return DWord(uint32_t(body.size())) + body;
}

Bytes Generalized(const Bytes& afterLength) { return DWord(uint32_t(afterLength.size())) + afterLength; }

struct BlockCase {
  const char* Name;
  Bytes File;
  Expect Pulses;
};

void ExpectPulses(const BlockCase& c) {
  SCOPED_TRACE(c.Name);
  TTape tape;
  Load(tape, c.File);
  ExpectSameSamples(RenderSamples(tape, TStateRate, false), SquareSamples(c.Pulses.Closed(), TStateRate));
}

TEST(PulseGenerator, EveryBlockKind) {
  // Turbo: pilot 3 x 2000, syncs 600 and 700, the bits 1000 0000 and the 2
  // used bits (11) of the last byte, at 500 (0) and 1000 (1), pause 2 ms.
  const Bytes turbo = Word(2000) + Word(600) + Word(700) + Word(500) + Word(1000) + Word(3) + Bytes{2} +
                      Word(2) + U24(2) + Bytes{0x80, 0xC0};
  // CSW at 7 000 Hz: a sample is 500 T-states. At 3 000 000 Hz a sample is
  // 7/6 T-states; the fraction carried from pulse to pulse makes 1 1 2 1 1 1.
  // At 7 000 000 Hz 5 samples are 2.5 T-states, rounded to even: 2, then
  // 3 with the half carried.
  const Bytes csw = Csw(4, 7000, 3, Bytes{1, 0, 0x10, 0x27, 0, 0, 3});
  const Bytes cswFraction = Csw(0, 3000000, 6, Bytes(6, 1));
  const Bytes cswTie = Csw(0, 7000000, 4, Bytes(4, 5));
  const Bytes zrle = Deflated({1, 0, 0x10, 0x27, 0, 0, 3});
  Bytes cswCompressed = Csw(0, 7000, 3, zrle);
  cswCompressed[9] = 2;  // Z-RLE
  const BlockCase cases[] = {
      {"standard, header", TapeBuilder().Standard(2, {0x00}).File(),
       Expect().Toggle(2168, 8063).Toggle(667).Toggle(735).Toggle(855, 16).Pause(2)},
      {"standard, data", TapeBuilder().Standard(0, {0x80}).File(),
       Expect().Toggle(2168, 3223).Toggle(667).Toggle(735).Toggle(1710, 2).Toggle(855, 14)},
      {"standard, empty", TapeBuilder().Standard(1, {}).File(),
       Expect().Toggle(2168, 3223).Toggle(667).Toggle(735).Pause(1)},
      {"turbo", TapeBuilder().Raw(0x11, turbo).File(),
       Expect().Toggle(2000, 3).Toggle(600).Toggle(700).Toggle(1000, 2).Toggle(500, 14).Toggle(1000, 4).Pause(
           2)},
      {"pure tone", TapeBuilder().PureTone(300, 3).File(), Expect().Toggle(300, 3)},
      {"pulse sequence", TapeBuilder().Pulses({100, 200, 0, 300}).File(),
       Expect().Toggle(100).Toggle(200).Toggle(0).Toggle(300)},
      {"pure data", TapeBuilder().PureData({0x40}, 2, 3).File(),
       Expect().Toggle(855, 2).Toggle(1710, 2).Pause(3)},
      // Direct recording: each bit is a pulse at its own level (1 1 0 1 of
      // 0xD0, 4 used bits), so runs at the same level join.
      {"direct recording",
       TapeBuilder().Raw(0x15, Word(100) + Word(0) + Bytes{4} + U24(1) + Bytes{0xD0}).File(),
       Expect().At(1, 100).At(1, 100).At(0, 100).At(1, 100)},
      {"csw", TapeBuilder().Raw(0x18, csw).File(),
       Expect().Toggle(500).Toggle(5000000).Toggle(1500).Pause(4)},
      {"csw fraction", TapeBuilder().Raw(0x18, cswFraction).File(),
       Expect().Toggle(1).Toggle(1).Toggle(2).Toggle(1).Toggle(1).Toggle(1)},
      {"csw z-rle", TapeBuilder().Raw(0x18, cswCompressed).File(),
       Expect().Toggle(500).Toggle(5000000).Toggle(1500)},
      {"csw tie", TapeBuilder().Raw(0x18, cswTie).File(), Expect().Toggle(2).Toggle(3).Toggle(2).Toggle(3)},
      // A pulse of 0 samples toggles for no time, keeps the fraction carried
      // and the reading goes on after it.
      {"csw pulse of no length",
       TapeBuilder().Raw(0x18, Csw(0, 7000, 4, Bytes{1, 0, 0, 0, 0, 0, 3, 2})).File(),
       Expect().Toggle(500).Toggle(0).Toggle(1500).Toggle(1000)},
      {"csw pulse of no length, fraction",
       TapeBuilder().Raw(0x18, Csw(0, 3000000, 4, Bytes{1, 0, 0, 0, 0, 0, 1, 1})).File(),
       Expect().Toggle(1).Toggle(0).Toggle(1).Toggle(2)},
      {"pause of 0 plays nothing", TapeBuilder().Pause(0).PureTone(10, 1).File(), Expect().Toggle(10)},
      {"pause of 1 ms", TapeBuilder().Pause(1).File(), Expect().Toggle(1750).At(0, 1750)},
      {"pause", TapeBuilder().Pause(5).File(), Expect().Toggle(3500).At(0, 14000)},
      // The level block's pulse takes the level asked for instead of toggling.
      {"set signal level",
       TapeBuilder().PureTone(100, 1).Raw(0x2B, DWord(1) + Bytes{1}).PureTone(200, 2).File(),
       Expect().Toggle(100).At(1, 200).Toggle(200)},
      {"blocks without sound",
       TapeBuilder()
           .Text("t")
           .Group("g")
           .GroupEnd()
           .Raw(0x2A, DWord(0))
           .Raw(0x77, DWord(1) + Bytes{9})
           .File(),
       Expect()},
  };
  for (const BlockCase& c : cases) ExpectPulses(c);
}

// Live, the walk ends with a pause of 2 200 ms instead of 1 000 ms.
TEST(PulseGenerator, LiveClosingPause) {
  TTape tape;
  tape.NewTape();
  TRenderSession session(tape, TRenderOptions{44100, false, true});
  uint8_t region[100000];
  session.WritePos = region;
  session.BufferEnd = region + sizeof region;
  session.PlayBlock = 1;
  RunTape(session);
  ExpectSameSamples(Bytes(region, session.WritePos), SquareSamples(Expect().Pause(2200).Pulses, 44100));
}

TEST(PulseGenerator, GeneralizedDataSymbolFlags) {
  // Pilot symbols (3 pulses each): 0 toggles 100 then 200; 1 keeps the level
  // for 300 and ends at its 0; 2 forces low for 0 (a pulse of no time, which
  // still sets the level) then toggles 400; 3 forces high for 500.
  // The stream: 0, 1, 2 x 2, 3.
  const Bytes pilot = Bytes{0} + Word(100) + Word(200) + Word(0) + Bytes{1} + Word(300) + Word(0) + Word(9) +
                      Bytes{2} + Word(0) + Word(400) + Word(0) + Bytes{3} + Word(500) + Word(0) + Word(0);
  const Bytes stream = Bytes{0} + Word(1) + Bytes{1} + Word(1) + Bytes{2} + Word(2) + Bytes{3} + Word(1);
  // Data: 3 symbols of 2 bits (an alphabet of 3), 1 pulse each: 600, 700
  // and 800 (forced high); the stream 2 0 1 in 0b100001.. .
  const Bytes data = Bytes{0} + Word(600) + Bytes{0} + Word(700) + Bytes{3} + Word(800) + Bytes{0b10000100};
  const Bytes block =
      Generalized(Word(1) + DWord(4) + Bytes{3, 4} + DWord(3) + Bytes{1, 3} + pilot + stream + data);
  // An alphabet of 1 symbol still reads 1 bit per symbol.
  const Bytes one =
      Generalized(Word(0) + DWord(0) + Bytes{0, 0} + DWord(3) + Bytes{1, 1} + Bytes{0} + Word(50) + Bytes{0});
  const BlockCase cases[] = {
      {"generalized", TapeBuilder().Raw(0x19, block).File(),
       Expect()
           .Toggle(100)
           .Toggle(200)
           .At(0, 300)
           .At(0, 0)
           .Toggle(400)
           .At(0, 0)
           .Toggle(400)
           .At(1, 500)
           .At(1, 800)
           .Toggle(600)
           .Toggle(700)
           .Pause(1)},
      {"alphabet of one", TapeBuilder().Raw(0x19, one).File(), Expect().Toggle(50, 3)},
  };
  for (const BlockCase& c : cases) ExpectPulses(c);
}

TEST(PulseGenerator, FlowAndStart) {
  Expect looped;
  for (int k = 0; k < 3; ++k) looped.Toggle(100, 2);
  const BlockCase cases[] = {
      {"loop of 3", TapeBuilder().Loop(3).PureTone(100, 2).LoopEnd().File(), looped},
      {"jump over a block", TapeBuilder().Jump(2).PureTone(100, 5).PureTone(200, 1).File(),
       Expect().Toggle(200)},
      {"empty tape", TapeBuilder().File(), Expect()},
  };
  for (const BlockCase& c : cases) ExpectPulses(c);

  // The walk starts at PlayBlock and leaves it past the last block.
  TTape tape;
  Load(tape, TapeBuilder().PureTone(100, 7).PureTone(200, 1).File());
  TRenderSession session(tape, TRenderOptions{TStateRate, false, false});
  ExpectSameSamples(RenderSamples(session, 2), SquareSamples(Expect().Toggle(200).Closed(), TStateRate));
  EXPECT_EQ(session.PlayBlock, 3);
}

// The consistency check keeps such a block from being played; the walk
// itself stops at it with the reader's error.
TEST(PulseGenerator, CswBlockThatCannotBeReadEndsTheWalk) {
  TTape tape;
  Bytes block = Csw(0, 7000, 1, Bytes{1});
  block[9] = 3;  // no such compression
  Load(tape, TapeBuilder().Raw(0x18, block).File());
  EXPECT_THROW_MSG(RenderSamples(tape, 44100, true), ECSWError, "Unknown compression type 3");
}

TEST(PulseGenerator, RepeatedPulsesOfNoTimeLeaveTheirLevel) {
  // Pulses that last no time only set the level: 2001 pilot entries of a
  // symbol of one 0 pulse, 65 535 times each, and one of 65 534 times toggle
  // an odd number of times in all.
  Bytes stream;
  for (int k = 0; k < 2001; ++k) stream.insert(stream.end(), {0, 0xFF, 0xFF});
  stream = stream + Bytes{0} + Word(65534);
  const Bytes block =
      Generalized(Word(0) + DWord(2002) + Bytes{1, 1} + DWord(0) + Bytes{0, 0} + Bytes{0} + Word(0) + stream);
  const BlockCase cases[] = {
      {"pilot of no time", TapeBuilder().Raw(0x19, block).PureTone(10, 1).File(),
       Expect().Toggle(0).Toggle(10)},
      {"tone of no time", TapeBuilder().PureTone(0, 65535).PureTone(0, 65534).PureTone(10, 1).File(),
       Expect().Toggle(0).Toggle(10)},
  };
  for (const BlockCase& c : cases) ExpectPulses(c);
}

}  // namespace
