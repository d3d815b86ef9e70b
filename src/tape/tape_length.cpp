#include "tape/tape_length.h"

#include <cmath>
#include <vector>

#include "tape/block_fields.h"
#include "tape/block_signal.h"
#include "tape/catalogue.h"
#include "tape/tape_flow.h"

namespace {

constexpr double TStatesPerSecond = 3500000;
constexpr int64_t TStatesPerMs = 3500;

// T-states of bits played as two pulses each: zero or one pulse long.
int64_t BitPairs(const TBlockBits& bits, int64_t zeroPulse, int64_t onePulse) {
  const int64_t ones = bits.Ones();
  return 2 * (ones * onePulse + (bits.Count - ones) * zeroPulse);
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
    case idCswRecording: {
      const uint32_t rate = f.U24(6);
      // A rate of 0 makes every pulse as long as the walker allows.
      const double pulses =
          rate == 0 ? double(f.DWord(10)) * 2147483647.0 : double(f.DWord(10)) * TStatesPerSecond / rate;
      return pulses + double(f.Word(4) * TStatesPerMs);
    }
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
