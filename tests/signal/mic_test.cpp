#include "signal/mic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "signal/signal_support.h"

namespace {

std::vector<int> Samples(const TMicCircuit& mic, int count, int rate = 44100) {
  std::vector<int> samples;
  for (int k = 0; k < count; ++k) samples.push_back(mic.Sample(double(k) / rate) + 128);
  return samples;
}

TEST(Mic, EdgesAfterALongLowPeriod) {
  TMicCircuit mic(true);
  mic.Advance(0, 5.0);
  mic.Advance(1, 5.0);  // five seconds low, then high
  // The output swings below the centre line and decays slowly back.
  EXPECT_EQ(Samples(mic, 8), (std::vector<int>{128, 12, 11, 9, 8, 7, 7, 6}));
  // Back to low after 12 samples: the swing turns above the centre line.
  // (Worked out separately from the circuit's formula.)
  mic.Advance(0, 12.0 / 44100);
  EXPECT_EQ(Samples(mic, 4), (std::vector<int>{6, 95, 102, 105}));
  // At rest the output sits on the centre line at either level.
  mic.Advance(1, 5.0);
  EXPECT_EQ(mic.Sample(5.0) + 128, 128);
}

TEST(Mic, SquareWaveFollowsTheLevelOnly) {
  TMicCircuit mic(false);
  mic.Advance(1, 0.001);
  EXPECT_EQ(mic.Sample(0), 127);
  EXPECT_EQ(mic.Sample(1.0), 127);
  uint8_t out[3];
  TMicSamples(mic, 0, 44100).Fill(out, 3);
  EXPECT_EQ(Bytes(out, out + 3), Bytes(3, 255));
  mic.Advance(0, 0.001);
  EXPECT_EQ(mic.Sample(0), -128);
  TMicSamples(mic, 0, 44100).Fill(out, 3);
  EXPECT_EQ(Bytes(out, out + 3), Bytes(3, 0));
}

// The stepped samples against the formula, sample by sample, over pulses of
// every length from a fraction of a sample to two seconds, at two rates.
TEST(Mic, SteppedSamplesAreTheFormulasSamples) {
  TMicCircuit mic(true);
  std::mt19937 random(7);
  for (const int32_t rate : {44100, 192000}) {
    SCOPED_TRACE(rate);
    mic.Advance(0, 5.0);
    int64_t compared = 0, differing = 0;
    double phase = 0, previous = 0;
    int level = 0;
    for (int pulse = 0; pulse < 3000; ++pulse) {
      level ^= 1;
      const int64_t tstates = pulse % 500 == 0 ? 7000000 : 10 + random() % 5000;
      mic.Advance(level, previous);
      previous = double(tstates) / 3500000;
      int64_t n = 0;
      while ((long double)n / rate + phase < previous) ++n;
      Bytes stepped(size_t(n), 0);
      TMicSamples samples(mic, phase, rate);
      // In two parts, as a full buffer splits a pulse.
      samples.Fill(stepped.data(), n / 3);
      samples.Fill(stepped.data() + n / 3, n - n / 3);
      for (int64_t k = 0; k < n; ++k) {
        const int direct = std::clamp(mic.Sample(double((long double)k / rate + phase)) + 128, 0, 255);
        ASSERT_LE(std::abs(int(stepped[k]) - direct), 1) << "pulse " << pulse << ", sample " << k;
        differing += stepped[k] != direct;
      }
      compared += n;
      phase = double((long double)n / rate + phase - previous);
    }
    EXPECT_GT(compared, 500000);
    EXPECT_LT(differing * 10000, compared);  // rare: fewer than 1 in 10 000
  }
}

}  // namespace
