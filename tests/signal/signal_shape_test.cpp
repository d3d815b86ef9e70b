// Invert, volume and speed checked against the plain rendering by their
// definitions, for files (the live deck renders through the same writer).
#include "signal/signal_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "signal/pulse_writer.h"
#include "signal/signal_support.h"
#include "signal/wav.h"
#include "support/expect_throw_msg.h"
#include "support/tape_builder.h"
#include "tape/errors.h"

namespace {

// Half a second of pilot, sync and data, and a pause: pulses of many lengths,
// and a long stretch where the MIC model's output decays.
TTape SmallTape() {
  TTape tape;
  Load(tape,
       TapeBuilder().PureTone(2168, 200).Standard(300, {0xFF, 0x5A, 0xC3, 0x01}).PureTone(1000, 3).File());
  return tape;
}

TRenderOptions Options(int32_t rate, bool mic, TSignalShape shape) {
  TRenderOptions options = WavOptions(rate, mic);
  options.Shape = shape;
  return options;
}

TEST(SignalShape, InvertedSquareWaveIs255MinusThePlainOne) {
  const TTape tape = SmallTape();
  Bytes plain = RenderSamples(tape, 44100, false);
  for (uint8_t& x : plain) x = uint8_t(255 - x);
  ExpectSameSamples(RenderSamples(tape, Options(44100, false, {.Invert = true})), plain);
}

// The circuit driven by the inverted level: pulses written inverted sound as
// the same pulses at the other level written plainly.
TEST(SignalShape, InvertedMicModelIsDrivenByTheFlippedLevel) {
  const std::vector<TPulse> pulses = {{1, 3000}, {0, 800}, {1, 800}, {0, 35000},
                                      {1, 1710}, {1, 855}, {0, 4000}};
  auto render = [](bool invert, const std::vector<TPulse>& list) {
    TBlankSession blank(true);
    TRenderSession& session = blank.Session;
    session.SetShape({.Invert = invert});
    Bytes out;
    session.SampleBuffer.assign(100000, 0);
    session.WritePos = session.SampleBuffer.data();
    session.BufferEnd = session.WritePos + session.SampleBuffer.size();
    session.Mic.Advance(invert ? 1 : 0, 5.0);  // at rest on the line's idle level
    for (const TPulse& p : list) EmitPulse(session, p.Level, p.TStates);
    return Bytes(session.SampleBuffer.data(), session.WritePos);
  };
  std::vector<TPulse> flipped = pulses;
  for (TPulse& p : flipped) p.Level ^= 1;
  const Bytes inverted = render(true, pulses);
  EXPECT_EQ(inverted, render(false, flipped));
  EXPECT_NE(inverted, render(false, pulses));
}

TEST(SignalShape, VolumeScalesTheDistanceFrom128RoundingToTheNearest) {
  const TTape tape = SmallTape();
  for (const bool mic : {true, false}) {
    const Bytes plain = RenderSamples(tape, 44100, mic);
    for (const int volume : {0, 1, 37, 50, 99, 100}) {
      SCOPED_TRACE(std::to_string(volume) + (mic ? " MIC" : " square"));
      Bytes expected = plain;
      for (uint8_t& x : expected) x = uint8_t(128 + std::lround((x - 128) * volume / 100.0));
      ExpectSameSamples(RenderSamples(tape, Options(44100, mic, {.Volume = volume})), expected);
    }
  }
  // Halves go away from 128.
  const auto half = VolumeTable(50);
  EXPECT_EQ(half[129], 129);
  EXPECT_EQ(half[127], 127);
  EXPECT_EQ(half[255], 192);
  EXPECT_EQ(half[0], 64);
}

// A square wave at speed s and rate r is the one at 100 % and rate r * 100 / s.
TEST(SignalShape, SpeedIsTheSquareWaveAtAnotherRate) {
  const TTape tape = SmallTape();
  struct TCase {
    int Speed;
    int32_t Rate;
  };
  for (const TCase c : {TCase{90, 39690}, TCase{110, 48510}, TCase{97, 42777}, TCase{104, 52000}}) {
    SCOPED_TRACE(c.Speed);
    const int32_t plainRate = c.Rate * 100 / c.Speed;
    ASSERT_EQ(int64_t(plainRate) * c.Speed, int64_t(c.Rate) * 100);
    ExpectSameSamples(RenderSamples(tape, Options(c.Rate, false, {.Speed = c.Speed})),
                      RenderSamples(tape, plainRate, false));
  }
  // Through the MIC model the tape lasts 100 / s as long too.
  const size_t plain = RenderSamples(tape, 44100, true).size();
  const size_t fast = RenderSamples(tape, Options(44100, true, {.Speed = 110})).size();
  EXPECT_NEAR(double(fast), double(plain) * 100 / 110, 2);
}

TEST(SignalShape, ValuesOutOfRangeAreRefusedBeforeAnythingIsWritten) {
  EXPECT_NO_THROW(CheckSignalShape({true, 0, 90}));
  EXPECT_NO_THROW(CheckSignalShape({false, 100, 110}));
  EXPECT_THROW_MSG(CheckSignalShape({.Volume = 101}), EConvertError, "Volume should be between 0 and 100");
  EXPECT_THROW_MSG(CheckSignalShape({.Volume = -1}), EConvertError, "Volume should be between 0 and 100");
  EXPECT_THROW_MSG(CheckSignalShape({.Speed = 89}), EConvertError, "Speed should be between 90 and 110");
  EXPECT_THROW_MSG(CheckSignalShape({.Speed = 111}), EConvertError, "Speed should be between 90 and 110");
  const TTape tape = SmallTape();
  std::stringstream out;
  EXPECT_THROW(RenderWav(tape, Options(44100, true, {.Speed = 0}), out, "out.wav"), EConvertError);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
