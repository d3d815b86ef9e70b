// The computer's MIC output stage: a third-order linear circuit whose input
// is the tape signal's level, solved exactly between level changes. Between
// two changes each node voltage is its steady value for the level plus three
// decaying modes; a change recomputes the modes' amplitudes from the node
// voltages at that moment. The output sample is the difference of two node
// voltages, scaled.
//
// Each rendering owns its circuit (render_session.h); a walk starts by
// letting it settle (see RunTape).
#pragma once

#include <cstdint>

class TMicCircuit {
 public:
  // Emulation off gives a square wave: the circuit follows the level at once.
  explicit TMicCircuit(bool emulation = true) : Emulation(emulation) {}

  // Advances the circuit by seconds at its present level, then switches its
  // input to level (0 or 1).
  void Advance(int level, double seconds);

  // The output seconds after the last Advance, as a signed sample before the
  // +128 offset: the circuit's output with emulation on, else 127 at level 1
  // and -128 at level 0. Not limited to -128..127.
  int32_t Sample(double seconds) const;

  bool Emulation;

 private:
  friend class TMicSamples;
  static constexpr int Lanes = 4;  // samples worked out side by side

  // How far each mode decays over a time at a level.
  struct TDecay {
    double Seconds = -1;
    int Level = 0;
    double Factor[3] = {};
  };
  const TDecay& DecayOver(int level, double seconds);
  // The factors over 0, 1, ... Lanes sample spacings at rate, per level and
  // mode.
  const double (&LaneFactors(int32_t rate))[2][3][Lanes + 1];

  // The circuit at rest with all node voltages 0 and the input at level 1.
  int Level = 1;
  double Elapsed = 0;  // seconds since the last level change
  double C[3] = {-0.003252838398875182, -0.23838552497795548, 0.0035431252815925594};
  double V[3] = {};  // node voltages at the last level change

  // A tape's pulses come in a handful of lengths, and a level changes after
  // each of them, so the decay factors are kept for the lengths met last
  // instead of calling exp three times at every change; the values are the
  // same either way.
  TDecay Kept[64];
  // A rendering keeps one rate, so the lane factors are worked out again
  // only when it changes.
  int32_t FactorsRate = 0;
  double Factors[2][3][Lanes + 1] = {};
};

// The samples of one stretch of constant level at the spacing of a sample
// rate, the same values as TMicCircuit::Sample gives but for the cost of a few
// multiplications a sample: within a stretch each mode decays by a constant
// factor from one sample to the next.
class TMicSamples {
 public:
  // Samples of circuit at x0, x0 + 1/rate, x0 + 2/rate, ... after its last
  // Advance.
  TMicSamples(TMicCircuit& circuit, double x0, int32_t rate);
  // Writes the next n samples, each Sample + 128 limited to 0..255.
  void Fill(uint8_t* out, int64_t n);

 private:
  static constexpr int Lanes = TMicCircuit::Lanes;
  void Advance(int k);  // moves the lanes on by k samples, 0 < k < Lanes

  bool Constant = false;  // square wave, or the modes have died away
  uint8_t Value = 128;    // the sample while Constant
  // Each mode's share of the next Lanes samples, and the factor that takes a
  // share Lanes samples on.
  double Lane[3][Lanes] = {};
  double Step[3] = {};
};
