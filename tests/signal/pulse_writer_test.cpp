#include "signal/pulse_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "signal/mic.h"
#include "signal/signal_support.h"
#include "support/radix.h"
#include "tape/errors.h"

namespace {

// A tape ready for pulses at the start of a walk, writing into a buffer of
// bufferSize bytes that is written out to out. The circuit has been low for
// five seconds before the first pulse, so it starts at rest.
void Prepare(TTape& tape, std::ostream& out, int32_t rate, size_t bufferSize = 1 << 20) {
  tape.Level = 0;
  tape.LevelPending = false;
  tape.PulseDuration = 5.0;
  tape.SamplePhase = 0;
  tape.SampleRate = rate;
  tape.LiveMode = false;
  tape.CancelPlay = false;
  tape.OutStream = &out;
  tape.SampleBuffer.assign(bufferSize, 0);
  tape.WritePos = tape.SampleBuffer.data();
  tape.BufferEnd = tape.SampleBuffer.data() + bufferSize;
  MicAdvance(0, 5.0);
}

Bytes Written(const TTape& tape) {
  return Bytes(tape.SampleBuffer.begin(),
               tape.SampleBuffer.begin() + (tape.WritePos - tape.SampleBuffer.data()));
}

TEST(PulseWriter, FirstPulseOfOneMillisecond) {
  const bool mic = false;
  TTape tape;
  tape.MicEmulation = mic;
  std::ostringstream out;
  Prepare(tape, out, 44100);
  EmitPulse(tape, 1, 3500);
  EXPECT_EQ(Written(tape), Bytes(45, 255));  // 0, 1/44100, ... 44/44100 < 0.001
  EXPECT_NEAR(tape.SamplePhase, 45.0 / 44100 - 0.001, 1e-18);
}

TEST(PulseWriter, RiseAfterALongLowPeriod) {
  const bool mic = true;
  TTape tape;
  tape.MicEmulation = mic;
  std::ostringstream out;
  Prepare(tape, out, 44100);
  EmitPulse(tape, 1, 700);  // 9 samples
  EXPECT_EQ(Written(tape), (Bytes{128, 12, 11, 9, 8, 7, 7, 6, 6}));
}

// The sample grid runs on from pulse to pulse: pulses shorter than a sample
// spacing (79.4 T-states at 44 100 Hz) may get no sample, and their time
// still counts.
TEST(PulseWriter, SampleTimesCarryAcrossPulses) {
  const bool mic = false;
  Expect pulses;
  for (const int64_t t : {30, 50, 79, 80, 1, 1, 2000, 159, 40, 3500, 12, 100000}) pulses.Toggle(t);
  TTape tape;
  tape.MicEmulation = mic;
  std::ostringstream out;
  Prepare(tape, out, 44100);
  for (const TPulse& p : pulses.Pulses) EmitPulse(tape, p.Level, p.TStates);
  ExpectSameSamples(Written(tape), SquareSamples(pulses.Pulses, 44100));
}

TEST(PulseWriter, PulseOfNoTimeOnlySwitchesTheLevel) {
  const bool mic = true;
  TTape tape;
  tape.MicEmulation = mic;
  std::ostringstream out;
  Prepare(tape, out, 44100);
  EmitPulse(tape, 1, 1000);
  const Bytes before = Written(tape);
  const double phase = tape.SamplePhase;
  EmitPulse(tape, 0, 0);
  EXPECT_EQ(Written(tape), before);
  EXPECT_EQ(tape.Level, 0);
  EXPECT_EQ(tape.SamplePhase, phase);
}

// The circuit's decay goes on through pulses at the same level: two pulses
// at one level sound like one pulse of both lengths, and a pulse of no time
// at the other level between them changes nothing.
TEST(PulseWriter, SameLevelDoesNotRestartTheCircuit) {
  const bool mic = true;
  auto render = [](const std::vector<TPulse>& pulses) {
    TTape tape;
    tape.MicEmulation = mic;
    std::ostringstream out;
    Prepare(tape, out, 44100);
    for (const TPulse& p : pulses) EmitPulse(tape, p.Level, p.TStates);
    return Written(tape);
  };
  const Bytes joined = render({{0, 35000}, {1, 10000}, {0, 2000}});
  EXPECT_EQ(render({{0, 35000}, {1, 4000}, {1, 6000}, {0, 2000}}), joined);
  EXPECT_EQ(render({{0, 35000}, {1, 4000}, {0, 0}, {1, 6000}, {0, 2000}}), joined);
}

TEST(PulseWriter, CancelIsNoticedAtAFullBuffer) {
  const bool mic = false;
  TTape tape;
  tape.MicEmulation = mic;
  std::ostringstream out;
  Prepare(tape, out, 44100, 100);
  int steps = 0;
  tape.ProgressStep = [&] { return ++steps < 2; };
  EmitPulse(tape, 1, 10500);  // 133 samples: one full buffer, no cancel yet
  EXPECT_EQ(out.str().size(), 100u);
  EXPECT_THROW(EmitPulse(tape, 0, 10500), EPlayCancel);
  EXPECT_TRUE(tape.CancelPlay);
  const std::string written = out.str();
  const Bytes all = SquareSamples({{1, 10500}, {0, 10500}}, 44100);
  EXPECT_EQ(Bytes(written.begin(), written.end()), Bytes(all.begin(), all.begin() + 200));
  EXPECT_EQ(tape.WritePos, tape.SampleBuffer.data());
}

TEST(PulseWriter, FailedWriteIsAnInOutError) {
  TTape tape;
  std::ostringstream out;
  Prepare(tape, out, 44100, 100);
  out.setstate(std::ios::badbit);
  EXPECT_THROW_MSG(EmitPulse(tape, 1, 35000), EInOutError, "Error writing the samples");
}

// Live: a full region is handed over and the writer waits until the next
// region is ready; a cancel then ends the walk.
TEST(PulseWriter, LiveRegionsAreHandedOver) {
  const bool mic = false;
  TTape tape;
  tape.MicEmulation = mic;
  std::ostringstream unused;
  Prepare(tape, unused, 44100);
  tape.LiveMode = true;
  uint8_t region[200] = {};
  tape.WritePos = region;
  tape.BufferEnd = region + 100;
  bool cancelled = false;
  std::thread player([&] {
    try {
      EmitPulse(tape, 1, 3500 * 5);  // 221 samples
    } catch (const EPlayCancel&) {
      cancelled = true;
    }
  });
  tape.BufferFull.Wait();
  EXPECT_EQ(Bytes(region, region + 100), Bytes(100, 255));
  tape.WritePos = region + 100;
  tape.BufferEnd = region + 200;
  tape.BufferFree.Set();
  tape.BufferFull.Wait();
  tape.CancelPlay = true;
  tape.BufferFree.Set();
  player.join();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(Bytes(region + 100, region + 200), Bytes(100, 255));
  EXPECT_TRUE(unused.str().empty());
}

}  // namespace
