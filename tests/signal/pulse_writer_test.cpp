#include "signal/pulse_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "signal/signal_support.h"
#include "support/expect_throw_msg.h"
#include "tape/errors.h"

namespace {

// A session ready for pulses at the start of a walk, writing into a buffer of
// bufferSize bytes that is written out to out. The circuit has been low for
// five seconds before the first pulse, so it starts at rest.
void Prepare(TRenderSession& session, std::ostream& out, int32_t rate, size_t bufferSize = 1 << 20) {
  session.Level = 0;
  session.LevelPending = false;
  session.PulseDuration = 5.0;
  session.SamplePhase = 0;
  session.SampleRate = rate;
  session.OutStream = &out;
  session.SampleBuffer.assign(bufferSize, 0);
  session.WritePos = session.SampleBuffer.data();
  session.BufferEnd = session.SampleBuffer.data() + bufferSize;
  session.Mic.Advance(0, 5.0);
}

Bytes Written(const TRenderSession& session) {
  return Bytes(session.SampleBuffer.begin(),
               session.SampleBuffer.begin() + (session.WritePos - session.SampleBuffer.data()));
}

TEST(PulseWriter, FirstPulseOfOneMillisecond) {
  TBlankSession blank(false);
  TRenderSession& session = blank.Session;
  std::ostringstream out;
  Prepare(session, out, 44100);
  EmitPulse(session, 1, 3500);
  EXPECT_EQ(Written(session), Bytes(45, 255));  // 0, 1/44100, ... 44/44100 < 0.001
  EXPECT_NEAR(session.SamplePhase, 45.0 / 44100 - 0.001, 1e-18);
}

TEST(PulseWriter, RiseAfterALongLowPeriod) {
  TBlankSession blank(true);
  TRenderSession& session = blank.Session;
  std::ostringstream out;
  Prepare(session, out, 44100);
  EmitPulse(session, 1, 700);  // 9 samples
  EXPECT_EQ(Written(session), (Bytes{128, 12, 11, 9, 8, 7, 7, 6, 6}));
}

// The sample grid runs on from pulse to pulse: pulses shorter than a sample
// spacing (79.4 T-states at 44 100 Hz) may get no sample, and their time
// still counts.
TEST(PulseWriter, SampleTimesCarryAcrossPulses) {
  Expect pulses;
  for (const int64_t t : {30, 50, 79, 80, 1, 1, 2000, 159, 40, 3500, 12, 100000}) pulses.Toggle(t);
  TBlankSession blank(false);
  TRenderSession& session = blank.Session;
  std::ostringstream out;
  Prepare(session, out, 44100);
  for (const TPulse& p : pulses.Pulses) EmitPulse(session, p.Level, p.TStates);
  ExpectSameSamples(Written(session), SquareSamples(pulses.Pulses, 44100));
}

TEST(PulseWriter, PulseOfNoTimeOnlySwitchesTheLevel) {
  TBlankSession blank(true);
  TRenderSession& session = blank.Session;
  std::ostringstream out;
  Prepare(session, out, 44100);
  EmitPulse(session, 1, 1000);
  const Bytes before = Written(session);
  const double phase = session.SamplePhase;
  EmitPulse(session, 0, 0);
  EXPECT_EQ(Written(session), before);
  EXPECT_EQ(session.Level, 0);
  EXPECT_EQ(session.SamplePhase, phase);
}

// The circuit's decay goes on through pulses at the same level: two pulses
// at one level sound like one pulse of both lengths, and a pulse of no time
// at the other level between them changes nothing.
TEST(PulseWriter, SameLevelDoesNotRestartTheCircuit) {
  auto render = [](const std::vector<TPulse>& pulses) {
    TBlankSession blank(true);
    TRenderSession& session = blank.Session;
    std::ostringstream out;
    Prepare(session, out, 44100);
    for (const TPulse& p : pulses) EmitPulse(session, p.Level, p.TStates);
    return Written(session);
  };
  const Bytes joined = render({{0, 35000}, {1, 10000}, {0, 2000}});
  EXPECT_EQ(render({{0, 35000}, {1, 4000}, {1, 6000}, {0, 2000}}), joined);
  EXPECT_EQ(render({{0, 35000}, {1, 4000}, {0, 0}, {1, 6000}, {0, 2000}}), joined);
}

TEST(PulseWriter, CancelIsNoticedAtAFullBuffer) {
  TBlankSession blank(false);
  TRenderSession& session = blank.Session;
  std::ostringstream out;
  Prepare(session, out, 44100, 100);
  int steps = 0;
  session.ProgressStep = [&] { return ++steps < 2; };
  EmitPulse(session, 1, 10500);  // 133 samples: one full buffer, no cancel yet
  EXPECT_EQ(out.str().size(), 100u);
  EXPECT_THROW(EmitPulse(session, 0, 10500), EPlayCancel);
  EXPECT_TRUE(session.CancelPlay);
  const std::string written = out.str();
  const Bytes all = SquareSamples({{1, 10500}, {0, 10500}}, 44100);
  EXPECT_EQ(Bytes(written.begin(), written.end()), Bytes(all.begin(), all.begin() + 200));
  EXPECT_EQ(session.WritePos, session.SampleBuffer.data());
}

TEST(PulseWriter, FailedWriteIsAnInOutError) {
  TBlankSession blank(true);
  TRenderSession& session = blank.Session;
  std::ostringstream out;
  Prepare(session, out, 44100, 100);
  out.setstate(std::ios::badbit);
  EXPECT_THROW_MSG(EmitPulse(session, 1, 35000), EInOutError, "Error writing the samples");
}

// Live: a full region is handed over and the writer waits until the next
// region is ready; a cancel then ends the walk.
TEST(PulseWriter, LiveRegionsAreHandedOver) {
  TBlankSession blank(false);
  TRenderSession& session = blank.Session;
  std::ostringstream unused;
  Prepare(session, unused, 44100);
  session.LiveMode = true;
  uint8_t region[200] = {};
  session.WritePos = region;
  session.BufferEnd = region + 100;
  bool cancelled = false;
  std::thread player([&] {
    try {
      EmitPulse(session, 1, 3500 * 5);  // 221 samples
    } catch (const EPlayCancel&) {
      cancelled = true;
    }
  });
  session.BufferFull.Wait();
  EXPECT_EQ(Bytes(region, region + 100), Bytes(100, 255));
  session.WritePos = region + 100;
  session.BufferEnd = region + 200;
  session.BufferFree.Set();
  session.BufferFull.Wait();
  session.CancelPlay = true;
  session.BufferFree.Set();
  player.join();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(Bytes(region + 100, region + 200), Bytes(100, 255));
  EXPECT_TRUE(unused.str().empty());
}

}  // namespace
