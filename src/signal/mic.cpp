#include "signal/mic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The circuit's solution for one input level: the steady node voltage, the
// decay rates of the three modes (1/s), each mode's share of nodes 2 and 3
// (node 1's is 1), the matrix that turns node voltages (less the steady
// value) into mode amplitudes, and each mode's weight in the output (its
// share of node 3 less its share of node 2).
struct TLevelSolution {
  double Steady;
  double Lambda[3];
  double R2[3];
  double R3[3];
  double K[3][3];
  double G[3];
};

const TLevelSolution Solution[2] = {
    {0.7446808510638297873,
     {-320.0361140908646683, -3485.949011360665241, -149265.4434459770415},
     {0.9462339328327347357, 0.4143605660914082395, -24.07659449892414297},
     {23.72009554726180035, -0.04381129918872992204, 0.05388718049835813581},
     {{0.001773891084219753860, -0.0001678515937038180520, 0.04207686600812839051},
      {0.9812686627724139742, -0.04065990385941366249, -0.04299065496924715591},
      {0.01695744614336627191, 0.04082775545311748062, 0.0009137889611187654001}},
     {22.77386161442906562, -0.4581718652801381603, 24.13048167942250119}},
    {0.2380952380952380952,
     {-329.0927865417078946, -4847.775109394339081, -326465.9892469210959},
     {0.9447124118609930737, 0.1855737816217510344, -53.84628619348274410},
     {74.26026707425911240, -0.01370223169900385007, 0.05503515743989106923},
     {{0.0001813014228526028019, -0.00001712777044569119881, 0.01346349208197747087},
      {0.9963816261791006997, -0.01849023063084856070, -0.01365265190253627613},
      {0.003437072398046697586, 0.01850735840129425189, 0.0001891598205588052579}},
     {73.31555466239811932, -0.1992760133207548828, 53.90132135092263566}},
};

constexpr double OutputScale = -280;

// x rounded to the nearest integer, ties to even, for |x| < 2^51: adding and
// taking away 1.5 * 2^52 leaves no fraction bits, and the addition rounds in
// the processor's default mode, which is to nearest even. The same rounding
// serves TMicCircuit::Sample and TMicSamples so that they agree.
double RoundHalfEven(double x) {
  constexpr double shift = 6755399441055744.0;
  return (x + shift) - shift;
}

uint8_t ToSample(double y) {
  const double v = std::clamp(RoundHalfEven(y * OutputScale), -128.0, 127.0);
  return uint8_t(int(v) + 128);
}

}  // namespace

const TMicCircuit::TDecay& TMicCircuit::DecayOver(int level, double seconds) {
  uint64_t bits;
  std::memcpy(&bits, &seconds, sizeof bits);
  TDecay& decay = Kept[((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull >> 58 ^ uint64_t(level)) & 63];
  if (decay.Seconds != seconds || decay.Level != level) {
    decay.Seconds = seconds;
    decay.Level = level;
    for (int i = 0; i < 3; ++i) decay.Factor[i] = std::exp(Solution[level].Lambda[i] * seconds);
  }
  return decay;
}

const double (&TMicCircuit::LaneFactors(int32_t rate))[2][3][TMicCircuit::Lanes + 1] {
  if (rate != FactorsRate) {
    for (int level = 0; level < 2; ++level)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= Lanes; ++j)
          Factors[level][i][j] = std::exp(Solution[level].Lambda[i] * j / rate);
    FactorsRate = rate;
  }
  return Factors;
}

void TMicCircuit::Advance(int level, double seconds) {
  level = level != 0;
  Elapsed += seconds;
  if (level == Level) return;
  const TLevelSolution& present = Solution[Level];
  const TDecay& decay = DecayOver(Level, Elapsed);
  double decayed[3];
  for (int i = 0; i < 3; ++i) decayed[i] = C[i] * decay.Factor[i];
  V[0] = V[1] = V[2] = present.Steady;
  for (int i = 0; i < 3; ++i) {
    V[0] += decayed[i];
    V[1] += decayed[i] * present.R2[i];
    V[2] += decayed[i] * present.R3[i];
  }
  Level = level;
  Elapsed = 0;
  const TLevelSolution& next = Solution[level];
  const double d = V[0] - next.Steady;
  const double e = V[1] - next.Steady;
  const double f = V[2] - next.Steady;
  for (int i = 0; i < 3; ++i) C[i] = next.K[i][0] * d - next.K[i][1] * e + next.K[i][2] * f;
}

int32_t TMicCircuit::Sample(double seconds) const {
  if (!Emulation) return Level == 1 ? 127 : -128;
  const TLevelSolution& present = Solution[Level];
  const double tau = Elapsed + seconds;
  double y = 0;
  for (int i = 0; i < 3; ++i) y += std::exp(present.Lambda[i] * tau) * (C[i] * present.G[i]);
  return int32_t(RoundHalfEven(y * OutputScale));
}

TMicSamples::TMicSamples(TMicCircuit& circuit, double x0, int32_t rate) {
  if (!circuit.Emulation) {
    Constant = true;
    Value = circuit.Level == 1 ? 255 : 0;
    return;
  }
  // The factors over 1, 2, ... Lanes sample spacings depend only on the rate
  // and the level.
  const auto& factors = circuit.LaneFactors(rate)[circuit.Level];
  const TLevelSolution& present = Solution[circuit.Level];
  const double tau = circuit.Elapsed + x0;
  for (int i = 0; i < 3; ++i) {
    const double first = std::exp(present.Lambda[i] * tau) * (circuit.C[i] * present.G[i]);
    for (int j = 0; j < Lanes; ++j) Lane[i][j] = first * factors[i][j];
    Step[i] = factors[i][Lanes];
  }
}

void TMicSamples::Advance(int k) {
  for (int i = 0; i < 3; ++i) {
    double next[Lanes];
    for (int j = 0; j < Lanes; ++j)
      next[j] = j + k < Lanes ? Lane[i][j + k] : Lane[i][j + k - Lanes] * Step[i];
    std::copy(next, next + Lanes, Lane[i]);
  }
}

void TMicSamples::Fill(uint8_t* out, int64_t n) {
  // Below this bound the output rounds to 0 (the centre line) and, as every
  // mode only shrinks, stays there for the rest of the stretch; the margin
  // covers the rounding of the sum.
  constexpr double quiet = 0.49 / -OutputScale;
  constexpr int64_t checkEvery = 64;
  while (n > 0) {
    if (!Constant && std::abs(Lane[0][0]) + std::abs(Lane[1][0]) + std::abs(Lane[2][0]) < quiet) {
      Constant = true;
      Value = 128;
    }
    if (Constant) {
      std::memset(out, Value, size_t(n));
      return;
    }
    const int64_t run = std::min(n, checkEvery);
    int64_t k = 0;
    for (; k + Lanes <= run; k += Lanes) {
      for (int j = 0; j < Lanes; ++j) out[k + j] = ToSample(Lane[0][j] + Lane[1][j] + Lane[2][j]);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < Lanes; ++j) Lane[i][j] *= Step[i];
    }
    if (k < run) {
      const int rest = int(run - k);
      for (int j = 0; j < rest; ++j) out[k + j] = ToSample(Lane[0][j] + Lane[1][j] + Lane[2][j]);
      Advance(rest);
    }
    out += run;
    n -= run;
  }
}
