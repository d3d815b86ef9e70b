// The computer's MIC output stage: a third-order linear circuit whose input
// is the tape signal's level, solved exactly between level changes. Between
// two changes each node voltage is its steady value for the level plus three
// decaying modes; a change recomputes the modes' amplitudes from the node
// voltages at that moment. The output sample is the difference of two node
// voltages, scaled.
//
// There is one circuit for the whole program: only one walk (a WAV rendering
// or a live playback) uses it at a time. Its state persists from walk to
// walk; each walk starts by letting it settle (see RunTape).
#pragma once

#include <cstdint>

// Advances the circuit by seconds at its present level, then switches its
// input to level (0 or 1).
void MicAdvance(int level, double seconds);

// The output seconds after the last MicAdvance, as a signed sample before the
// +128 offset: the circuit's output when micEmulation is on, else 127 at level
// 1 and -128 at level 0. Not limited to -128..127.
int32_t MicSample(double seconds, bool micEmulation);

// The samples of one stretch of constant level at the spacing of a sample
// rate, the same values as MicSample gives but for the cost of a few
// multiplications a sample: within a stretch each mode decays by a constant
// factor from one sample to the next.
class TMicSamples {
 public:
  // Samples at x0, x0 + 1/rate, x0 + 2/rate, ... after the last MicAdvance.
  TMicSamples(double x0, int32_t rate, bool micEmulation);
  // Writes the next n samples, each MicSample + 128 limited to 0..255.
  void Fill(uint8_t* out, int64_t n);

 private:
  static constexpr int Lanes = 4;  // samples worked out side by side
  void Advance(int k);             // moves the lanes on by k samples, 0 < k < Lanes

  bool Constant = false;  // square wave, or the modes have died away
  uint8_t Value = 128;    // the sample while Constant
  // Each mode's share of the next Lanes samples, and the factor that takes a
  // share Lanes samples on.
  double Lane[3][Lanes] = {};
  double Step[3] = {};
};
