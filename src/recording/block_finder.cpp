#include "recording/block_finder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "tape/block_layout.h"
#include "tape/catalogue.h"

namespace {

// A pilot tone has at least this many pulses; a ROM pilot has thousands.
constexpr size_t MinPilotPulses = 128;
// A pulse belongs to a run while it lies within this share of the run's
// mean, which follows slowly: flutter bends a pilot, noise breaks it.
constexpr double RunTolerance = 0.25;
// The edges of a silence: a few pulses between two blocks are the silence;
// more are a stretch of their own.
constexpr size_t MaxLoosePulses = 4;
// Data pulses looked at to tell ROM timings, and the bit lengths of others.
constexpr size_t StandardProbe = 16;
constexpr size_t TurboProbe = 512;

double Sum(const std::vector<float>& pulses) { return std::accumulate(pulses.begin(), pulses.end(), 0.0); }

bool Near(double value, double nominal, double tolerance) {
  return std::abs(value - nominal) <= tolerance * nominal;
}

}  // namespace

TBlockFinder::TBlockFinder(int32_t sampleRate, bool cswOnly, TBlockSink sink)
    : SampleRate(sampleRate),
      TStatesPerSample(3500000.0 / sampleRate),
      CswOnly(cswOnly),
      Sink(std::move(sink)) {
  if (CswOnly) Whole = std::make_unique<TCswBuilder>();
}

void TBlockFinder::Begin(double at) { Clock = at; }

void TBlockFinder::Pulse(double samples) {
  Clock += samples;
  if (CswOnly) {
    Whole->Add(samples);
    return;
  }
  switch (State) {
    case TState::Seeking: Seek(samples); break;
    case TState::Sync2:
      if (TStates(samples) >= 0.8 * PilotMean) {
        // A tone, one short pulse and a long one: no sync, no block.
        State = TState::Seeking;
        const double pilotEnd = RunStart + Sum(Run);
        LoosenRun();
        AddLoose(pilotEnd, Sync1);
        Seek(samples);
        break;
      }
      Sync2 = samples;
      State = TState::Data;
      ClassesKnown = false;
      Data.clear();
      break;
    case TState::Data: DataPulse(samples); break;
  }
}

void TBlockFinder::Seek(double samples) {
  const double t = TStates(samples);
  if (!Run.empty() && Near(t, RunMean, RunTolerance)) {
    Run.push_back(float(samples));
    RunMean += (t - RunMean) / 8;
    return;
  }
  // A run long enough for a pilot, broken by a shorter pulse: the sync.
  if (Run.size() >= MinPilotPulses && t < 0.8 * RunMean && t > 0.05 * RunMean) {
    PilotMean = TStates(Sum(Run)) / double(Run.size());
    Sync1 = samples;
    State = TState::Sync2;
    return;
  }
  LoosenRun();
  RunStart = Clock - samples;
  Run.push_back(float(samples));
  RunMean = t;
}

void TBlockFinder::LoosenRun() {
  double at = RunStart;
  for (float p : Run) {
    AddLoose(at, p);
    at += p;
  }
  Run.clear();
}

void TBlockFinder::DataPulse(double samples) {
  Data.push_back(float(samples));
  if (!ClassesKnown) {
    // A pulse longer than the pilot ends the data before the bit lengths
    // are known (a short block); otherwise they are decided on a sample.
    const bool ended = TStates(samples) > 1.3 * PilotMean;
    if (ended || Data.size() == StandardProbe || Data.size() == TurboProbe) DecideClasses(ended);
    if (!ClassesKnown) return;
    // The end may lie among the pulses already taken.
    for (size_t k = 0; k < Data.size(); ++k)
      if (EndsData(k)) return EndBlock(k - (k % 2 == 1 && PairTooLong(k) ? 1 : 0));
    if (ended) EndBlock(Data.size() - 1);
    return;
  }
  const size_t k = Data.size() - 1;
  if (EndsData(k)) EndBlock(k - (k % 2 == 1 && PairTooLong(k) ? 1 : 0));
}

void TBlockFinder::DecideClasses(bool final) {
  // The pulses to look at: not the one that ended the data.
  size_t n = std::min(Data.size(), TurboProbe);
  if (final && n > 0) --n;
  const double scale = PilotMean / StandardTiming::PilotPulse;
  bool standard = Near(scale, 1, 0.14) &&
                  Near(TStates(Sync1 + Sync2), (StandardTiming::Sync1 + StandardTiming::Sync2) * scale, 0.4);
  // Every pulse near one of the ROM's two lengths, and the mean of each
  // kind near it too: a single pulse may be a sample off, a mean is not.
  double sums[2] = {0, 0};
  int counts[2] = {0, 0};
  for (size_t k = 0; standard && k < std::min(n, StandardProbe); ++k) {
    const double t = TStates(Data[k]);
    const bool one = t > 1.5 * StandardTiming::ZeroPulse * scale;
    standard = Near(t, (one ? StandardTiming::OnePulse : StandardTiming::ZeroPulse) * scale, 0.3);
    sums[one] += t;
    ++counts[one];
  }
  if (standard && counts[0] > 0) standard = Near(sums[0] / counts[0], StandardTiming::ZeroPulse * scale, 0.1);
  if (standard && counts[1] > 0) standard = Near(sums[1] / counts[1], StandardTiming::OnePulse * scale, 0.1);
  if (standard) {
    RomTiming = true;
    Zero = StandardTiming::ZeroPulse * scale;
    One = StandardTiming::OnePulse * scale;
    ClassesKnown = true;
    return;
  }
  if (!final && Data.size() < TurboProbe) return;
  RomTiming = false;
  ClassesKnown = true;
  if (n == 0) {
    Zero = PilotMean / 2;
    One = PilotMean;
    return;
  }
  double low = HUGE_VAL, high = 0;
  for (size_t k = 0; k < n; ++k) {
    low = std::min(low, TStates(Data[k]));
    high = std::max(high, TStates(Data[k]));
  }
  if (high < 1.4 * low) {
    // One length only: taken as zeros, ones twice as long.
    Zero = TStates(std::accumulate(Data.begin(), Data.begin() + std::ptrdiff_t(n), 0.0)) / double(n);
    One = 2 * Zero;
    return;
  }
  // Two clusters (k-means in one dimension, from the extremes).
  Zero = low;
  One = high;
  for (int round = 0; round < 4; ++round) {
    const double middle = (Zero + One) / 2;
    double sums[2] = {0, 0};
    int counts[2] = {0, 0};
    for (size_t k = 0; k < n; ++k) {
      const double t = TStates(Data[k]);
      const int c = t > middle ? 1 : 0;
      sums[c] += t;
      ++counts[c];
    }
    if (counts[0] > 0) Zero = sums[0] / counts[0];
    if (counts[1] > 0) One = sums[1] / counts[1];
  }
}

bool TBlockFinder::PairTooLong(size_t k) const { return TStates(double(Data[k - 1]) + Data[k]) > 2.4 * One; }

bool TBlockFinder::EndsData(size_t k) const {
  const double t = TStates(Data[k]);
  if (t > 1.35 * One || t < 0.4 * Zero) return true;
  // The second pulse of a pair: a pair as long as a pilot's is no bit (the
  // next pilot right after the data).
  return k % 2 == 1 && PairTooLong(k);
}

void TBlockFinder::EndBlock(size_t cut) {
  const std::vector<float> rest(Data.begin() + std::ptrdiff_t(cut), Data.end());
  Data.resize(cut);
  Clock -= Sum(rest);
  State = TState::Seeking;
  ReadBlock();
  for (float p : rest) Pulse(p);
}

bool TBlockFinder::ToneGoesOn() const {
  if (RomTiming || Data.empty()) return false;
  for (float p : Data)
    if (!Near(TStates(p), PilotMean, 0.25)) return false;
  return true;
}

void TBlockFinder::ReadBlock() {
  const size_t bits = Data.size() / 2;
  // Fewer than 8 bits, or "bits" as long as the pilot's pulses (a tone
  // broken by a click), are no block.
  if (bits < 8 || ToneGoesOn()) {
    // Not a block: a tone and a few pulses.
    const double pilotEnd = RunStart + Sum(Run);
    LoosenRun();
    AddLoose(pilotEnd, Sync1);
    double at = pilotEnd + Sync1;
    AddLoose(at, Sync2);
    at += Sync2;
    for (float p : Data) {
      AddLoose(at, p);
      at += p;
    }
    Data.clear();
    return;
  }
  TFoundBlock block;
  block.StartSample = int64_t(RunStart);
  block.SampleRate = SampleRate;
  const double middle = (Zero + One) / 2;
  double sums[2] = {0, 0};
  int64_t counts[2] = {0, 0};
  block.Data.assign((bits + 7) / 8, 0);
  for (size_t j = 0; j < bits; ++j) {
    const double a = TStates(Data[2 * j]), b = TStates(Data[2 * j + 1]);
    const bool one = a + b > Zero + One;
    if (one) block.Data[j / 8] |= uint8_t(0x80 >> (j % 8));
    // A pair whose halves disagree is a doubtful bit.
    if ((a > middle) != (b > middle) && block.FirstBadByte < 0) block.FirstBadByte = int64_t(j / 8);
    for (double t : {a, b}) {
      sums[t > middle] += t;
      ++counts[t > middle];
    }
  }
  block.UsedBits = bits % 8 == 0 ? 8 : int(bits % 8);
  const size_t whole = bits / 8;
  uint8_t check = 0;
  for (size_t k = 0; k < whole; ++k) check ^= block.Data[k];
  // A lone pulse at the end has no place in a data block.
  const bool leftOver = Data.size() % 2 == 1;
  block.ChecksumGood = whole > 0 && check == 0 && !leftOver;
  if (block.ChecksumGood)
    block.FirstBadByte = -1;
  else if (block.FirstBadByte < 0)
    block.FirstBadByte = int64_t(block.Data.size()) - 1;
  const double zero = counts[0] > 0 ? sums[0] / double(counts[0]) : One / 2;
  const double one = counts[1] > 0 ? sums[1] / double(counts[1]) : zero * 2;
  block.Timings = TFoundTimings{int(std::lround(PilotMean)),
                                int(std::lround(TStates(Sync1))),
                                int(std::lround(TStates(Sync2))),
                                int(std::lround(zero)),
                                int(std::lround(one)),
                                int(std::min<size_t>(Run.size(), 65535))};
  if (block.ChecksumGood) {
    // A Standard speed block holds whole bytes, counted in 16 bits; other
    // data in ROM timings is a Turbo speed block.
    block.Kind =
        RomTiming && bits % 8 == 0 && block.Data.size() <= 65535 ? TFoundKind::Standard : TFoundKind::Turbo;
  } else {
    // Kept as exactly its pulses.
    block.Kind = TFoundKind::Csw;
    block.Reason = RomTiming ? "read as Standard speed" : "read as Turbo speed";
    TCswBuilder csw;
    for (float p : Run) csw.Add(p);
    csw.Add(Sync1);
    csw.Add(Sync2);
    for (float p : Data) csw.Add(p);
    block.PulseCount = csw.PulseCount();
    block.CswData = csw.Finish();
  }
  Run.clear();
  Data.clear();
  CloseLoose(0);
  Last = std::move(block);
}

void TBlockFinder::AddLoose(double start, double samples) {
  if (LooseCsw) {
    LooseCsw->Add(samples);
    return;
  }
  if (Loose.empty()) LooseStart = start;
  Loose.push_back(float(samples));
  if (Loose.size() <= MaxLoosePulses) return;
  // More than a silence: the block before ends here, and the stretch is
  // compressed as it comes.
  if (Last) HandOnLast(0);
  LooseCsw = std::make_unique<TCswBuilder>();
  for (float p : Loose) LooseCsw->Add(p);
  Loose.clear();
}

TFoundBlock TBlockFinder::CswBlock(TCswBuilder& pulses, const char* reason, double start) const {
  TFoundBlock block;
  block.Kind = TFoundKind::Csw;
  block.Reason = reason;
  block.StartSample = int64_t(start);
  block.SampleRate = SampleRate;
  block.PulseCount = pulses.PulseCount();
  block.CswData = pulses.Finish();
  return block;
}

void TBlockFinder::HandOnLast(double pauseSamples) {
  Last->PauseMs = std::llround(TStates(pauseSamples) / TStatesPerMs);
  Sink(std::move(*Last));
  Last.reset();
}

void TBlockFinder::CloseLoose(double tail) {
  if (LooseCsw) {
    Sink(CswBlock(*LooseCsw, "unrecognised", LooseStart));
    LooseCsw.reset();
  } else if (Last) {
    HandOnLast(Sum(Loose) + tail);
  }
  // Pulses in front of the first block are the silence before it.
  Loose.clear();
}

void TBlockFinder::Finish(double tail) {
  if (CswOnly) {
    Sink(CswBlock(*Whole, "whole recording", 0));
    Whole.reset();
    return;
  }
  if (State == TState::Data) {
    if (!ClassesKnown) DecideClasses(true);
    EndBlock(Data.size());
  } else if (State == TState::Sync2) {
    State = TState::Seeking;
    const double pilotEnd = RunStart + Sum(Run);
    LoosenRun();
    AddLoose(pilotEnd, Sync1);
  }
  LoosenRun();
  CloseLoose(tail);
}
