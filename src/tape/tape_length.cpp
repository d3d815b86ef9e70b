#include "tape/tape_length.h"

#include <cmath>
#include <vector>

#include "tape/block_fields.h"
#include "tape/block_signal.h"
#include "tape/catalogue.h"
#include "tape/csw_pulses.h"
#include "tape/tape_flow.h"

namespace {

constexpr double TStatesPerSecond = 3500000;

// T-states of bits played as two pulses each: zero or one pulse long.
int64_t BitPairs(const TBlockBits& bits, int64_t zeroPulse, int64_t onePulse) {
  const int64_t ones = bits.Ones();
  return 2 * (ones * onePulse + (bits.Count - ones) * zeroPulse);
}

// A CSW block lasts as long as its pulses, each a number of samples at the
// block's rate: the stored count of them, up to the end of the data, as the
// pulse walker plays them. Data that cannot be decoded counts up to the
// fault, where the walker stops too.
double CswTime(const TBlockFields& f) {
  using namespace CswRecordingLayout;
  const uint32_t count = f.Get(PulseCount);
  uint32_t played = 0;
  uint32_t lasting = 0;  // pulses longer than 0 samples
  double samples = 0;
  try {
    CswForEachPulse(CswBlockData(f), uint8_t(f.Get(Compression)), [&](uint32_t pulse) {
      if (played == count) return false;
      ++played;
      lasting += pulse != 0;
      samples += pulse;
      return true;
    });
  } catch (const ECSWError&) {
  }
  const uint32_t rate = f.Get(SamplingRate);
  // At a rate of 0 every pulse that lasts at all is as long as the walker
  // allows.
  return rate == 0 ? double(lasting) * 2147483647.0 : samples * TStatesPerSecond / rate;
}

}  // namespace

// Every count below is at most 32 bits and every length at most 16, so each
// product fits in 64 bits; only the Generalized data sums, which multiply
// three such numbers, are kept in a double.
double BlockLength(const TTape& tape, int32_t i) {
  const TBlockFields f(tape, i);
  switch (tape.BlockId(i)) {
    case idStandardSpeed: {
      using namespace StandardTiming;
      const int pilot =
          PilotLength(f.Get(StandardSpeedLayout::DataLength) != 0, f.Byte(StandardSpeedLayout::Data));
      return double(int64_t(pilot) * PilotPulse + Sync1 + Sync2 +
                    BitPairs(PlayedBits(tape, i), ZeroPulse, OnePulse) +
                    f.Get(StandardSpeedLayout::Pause) * TStatesPerMs);
    }
    case idTurboSpeed: {
      using namespace TurboSpeedLayout;
      return double(int64_t(f.Get(PilotLength)) * f.Get(PilotPulse) + f.Get(Sync1) + f.Get(Sync2) +
                    BitPairs(PlayedBits(tape, i), f.Get(ZeroPulse), f.Get(OnePulse)) +
                    f.Get(Pause) * TStatesPerMs);
    }
    case idPureTone:
      return double(int64_t(f.Get(PureToneLayout::PulseLength)) * f.Get(PureToneLayout::PulseCount));
    case idPulseSequence: {
      int64_t sum = 0;
      for (uint32_t k = 0; k < f.Get(PulseSequenceLayout::PulseCount); ++k)
        sum += f.Get(PulseSequenceLayout::Pulse(k));
      return double(sum);
    }
    case idPureData:
      return double(
          BitPairs(PlayedBits(tape, i), f.Get(PureDataLayout::ZeroPulse), f.Get(PureDataLayout::OnePulse)) +
          f.Get(PureDataLayout::Pause) * TStatesPerMs);
    case idDirectRecording:
      return double(f.Get(DirectRecordingLayout::TStatesPerSample) * PlayedBits(tape, i).Count +
                    f.Get(DirectRecordingLayout::Pause) * TStatesPerMs);
    case idCswRecording: return CswTime(f) + double(f.Get(CswRecordingLayout::Pause) * TStatesPerMs);
    case idGeneralizedData: {
      const TGeneralizedBlock block(tape, i);
      double sum = double(block.Pause() * TStatesPerMs);
      for (int64_t k = 0; k < block.PilotEntries(); ++k)
        sum += double(block.PilotRepeats(k) * block.PilotSymbol(k).Duration());
      for (int64_t k = 0; k < block.DataSymbols(); ++k) sum += double(block.DataSymbol(k).Duration());
      return sum;
    }
    case idPause: return double(f.Get(PauseLayout::Pause) * TStatesPerMs);
    default: return 0;
  }
}

double TapeLength(const TTape& tape, int32_t start) {
  // Loops and calls play blocks many times; each block is measured once.
  std::vector<double> times(size_t(tape.LastBlock) + 1, NAN);
  double total = 0;
  TTapeFlow flow(tape, start);
  for (int32_t i = flow.Next(); i != 0; i = flow.Next()) {
    if (std::isnan(times[i])) times[i] = BlockLength(tape, i);
    total += times[i];
  }
  return total + TStatesPerSecond;
}
