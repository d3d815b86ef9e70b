#include "tape/pzx_blocks.h"

#include <algorithm>

#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/errors.h"

namespace {

constexpr int64_t LongestPulse = 0xFFFF;
constexpr size_t LongestSequence = 255;
constexpr int64_t LongestPause = 0xFFFF;  // ms

}  // namespace

void AddInterval(std::vector<TLevelRun>& runs, int level, int64_t tstates, int64_t count) {
  if (count <= 0) return;
  if (!runs.empty() && runs.back().LastLevel() == level) {
    // No edge between the last interval and this one: they are one.
    TLevelRun& last = runs.back();
    if (last.Count == 1) {
      last.TStates += tstates;
    } else {
      --last.Count;
      runs.push_back({level, last.TStates + tstates, 1});
    }
    level ^= 1;
    --count;
    if (count == 0) return;
  }
  if (!runs.empty() && runs.back().TStates == tstates) {
    runs.back().Count += count;
  } else {
    runs.push_back({level, tstates, count});
  }
}

void DropLastInterval(std::vector<TLevelRun>& runs) {
  if (runs.empty()) return;
  if (--runs.back().Count == 0) runs.pop_back();
}

void TSignalBlocks::SetNextLevel(int level, bool keeps) {
  if ((keeps ? CurrentLevel : CurrentLevel ^ 1) == level) return;
  FlushSequence();
  const uint8_t body[] = {1, 0, 0, 0, uint8_t(level)};
  Append(idSetSignalLevel, body);
  // The block's level is taken by the next pulse, which then toggles from
  // here on.
  CurrentLevel = level ^ 1;
}

void TSignalBlocks::Pulses(std::span<const TLevelRun> runs) {
  for (const TLevelRun& run : runs) {
    SetNextLevel(run.Level);
    if (run.TStates <= LongestPulse && run.Count >= 2) {
      FlushSequence();
      for (int64_t left = run.Count; left > 0;) {
        const int64_t count = std::min<int64_t>(left, 0xFFFF);
        uint8_t body[4];
        PutU16(body, uint32_t(run.TStates));
        PutU16(body + 2, uint32_t(count));
        Append(idPureTone, body, CurrentLevel ^ int(count & 1));
        left -= count;
      }
      continue;
    }
    // A pulse longer than a pulse field holds costs a part per 65535
    // T-states, so a few bytes of PZX could ask for gigabytes of parts; the
    // budget bounds that work while holding far more than any cassette.
    if (run.TStates > LongestPulse) {
      SplitParts += run.Count * ((run.TStates + LongestPulse - 1) / LongestPulse);
      if (SplitParts > MostSplitParts) throw ETapeTooLarge();
    }
    int level = run.Level;
    for (int64_t k = 0; k < run.Count; ++k, level ^= 1) {
      // A pulse of no length between two parts keeps the line where it is.
      for (int64_t left = run.TStates; left > 0;) {
        if (left < run.TStates) Sequence.push_back(0);
        const int64_t part = std::min(left, LongestPulse);
        Sequence.push_back(uint16_t(part));
        left -= part;
        // A sequence ends on a whole part so that the next starts with a toggle.
        if (Sequence.size() >= LongestSequence - 1) {
          SequenceLevelAfter = level;
          FlushSequence();
        }
      }
      SequenceLevelAfter = level;
      CurrentLevel = level;
    }
  }
  FlushSequence();
}

void TSignalBlocks::LowPause(int64_t ms) {
  FlushSequence();
  for (int64_t left = ms; left > 0;) {
    const int64_t part = std::min(left, LongestPause);
    SetNextLevel(0);
    uint8_t body[2];
    PutU16(body, uint32_t(part));
    Append(idPause, body, 0);
    left -= part;
  }
}

void TSignalBlocks::FlushSequence() {
  if (Sequence.empty()) return;
  std::vector<uint8_t> body(1 + 2 * Sequence.size());
  body[0] = uint8_t(Sequence.size());
  for (size_t k = 0; k < Sequence.size(); ++k) PutU16(body.data() + 1 + 2 * k, Sequence[k]);
  Sequence.clear();
  Append(idPulseSequence, body, SequenceLevelAfter);
}

void TSignalBlocks::Append(uint8_t id, std::span<const uint8_t> body, int levelAfter) {
  if (id != idPulseSequence) FlushSequence();
  const int64_t offset = int64_t(Tape.Image.size());
  const int64_t length = 1 + int64_t(body.size());
  if (offset + length > Limit) throw ETapeTooLarge();
  Tape.Image.push_back(id);
  Tape.Image.insert(Tape.Image.end(), body.begin(), body.end());
  Tape.Blocks.push_back(TBlockEntry{int32_t(offset), int32_t(length)});
  Tape.LastBlock = int32_t(Tape.Blocks.size()) - 1;
  if (levelAfter >= 0) CurrentLevel = levelAfter;
}
