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
constexpr int64_t TStatesPerMs = 3500;

// T-states of bits played as two pulses each: zero or one pulse long.
int64_t BitPairs(const TBlockBits& bits, int64_t zeroPulse, int64_t onePulse) {
  const int64_t ones = bits.Ones();
  return 2 * (ones * onePulse + (bits.Count - ones) * zeroPulse);
}

// A CSW block lasts as long as its pulses, each a number of samples at the
// block's rate: the stored count of them, up to a pulse of no length or the
// end of the data, as the pulse walker plays them. Data that cannot be
// decoded counts up to the fault, where the walker stops too.
double CswTime(const TBlockFields& f) {
  const uint32_t count = f.DWord(10);
  const uint32_t declared = f.DWord(0);
  const std::span<const uint8_t> data = f.Bytes(14, declared >= 10 ? int64_t(declared) - 10 : 0);
  uint32_t played = 0;
  double samples = 0;
  try {
    CswForEachPulse(data, f.Byte(9), [&](uint32_t pulse) {
      if (played == count || pulse == 0) return false;
      ++played;
      samples += pulse;
      return true;
    });
  } catch (const ECSWError&) {
  }
  const uint32_t rate = f.U24(6);
  // At a rate of 0 every pulse is as long as the walker allows.
  return rate == 0 ? double(played) * 2147483647.0 : samples * TStatesPerSecond / rate;
}

// Every count below is at most 32 bits and every length at most 16, so each
// product fits in 64 bits; only the Generalized data sums, which multiply
// three such numbers, are kept in a double.
double BlockTime(const TTape& tape, int i) {
  const TBlockFields f(tape, i);
  switch (tape.BlockId(i)) {
    case idStandardSpeed: {
      const bool header = f.Word(2) != 0 && f.Byte(4) < 0x80;
      return double((header ? 8063 : 3223) * 2168 + 667 + 735 + BitPairs(PlayedBits(tape, i), 855, 1710) +
                    f.Word(0) * TStatesPerMs);
    }
    case idTurboSpeed:
      return double(int64_t(f.Word(10)) * f.Word(0) + f.Word(2) + f.Word(4) +
                    BitPairs(PlayedBits(tape, i), f.Word(6), f.Word(8)) + f.Word(13) * TStatesPerMs);
    case idPureTone: return double(int64_t(f.Word(0)) * f.Word(2));
    case idPulseSequence: {
      int64_t sum = 0;
      for (int k = 0; k < f.Byte(0); ++k) sum += f.Word(1 + 2 * k);
      return double(sum);
    }
    case idPureData:
      return double(BitPairs(PlayedBits(tape, i), f.Word(0), f.Word(2)) + f.Word(5) * TStatesPerMs);
    case idDirectRecording: return double(f.Word(0) * PlayedBits(tape, i).Count + f.Word(2) * TStatesPerMs);
    case idCswRecording: return CswTime(f) + double(f.Word(4) * TStatesPerMs);
    case idGeneralizedData: {
      const TGeneralizedBlock block(tape, i);
      double sum = double(block.Pause() * TStatesPerMs);
      for (int64_t k = 0; k < block.PilotEntries(); ++k)
        sum += double(block.PilotRepeats(k) * block.PilotSymbol(k).Duration());
      for (int64_t k = 0; k < block.DataSymbols(); ++k) sum += double(block.DataSymbol(k).Duration());
      return sum;
    }
    case idPause: return double(f.Word(0) * TStatesPerMs);
    default: return 0;
  }
}

}  // namespace

double TapeLength(const TTape& tape) {
  // Loops and calls play blocks many times; each block is measured once.
  std::vector<double> times(size_t(tape.LastBlock) + 1, NAN);
  double total = 0;
  TTapeFlow flow(tape, 1);
  for (int32_t i = flow.Next(); i != 0; i = flow.Next()) {
    if (std::isnan(times[i])) times[i] = BlockTime(tape, i);
    total += times[i];
  }
  return total + TStatesPerSecond;
}
