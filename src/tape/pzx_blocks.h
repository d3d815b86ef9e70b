// TZX blocks that play a given signal: the reading of a PZX file describes
// pulses at explicit levels, while the pulse walker toggles the level at
// every pulse. TSignalBlocks appends to a tape the blocks that give exactly
// the pulses asked for, keeping track of the level the walker will be at,
// and adds a Set signal level block only where a toggle would give the
// wrong level.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tape/tapes.h"

// count intervals of tstates (> 0) each, the first at level, each of the
// others at the level opposite to the one before.
struct TLevelRun {
  int Level = 0;
  int64_t TStates = 0;
  int64_t Count = 1;

  int LastLevel() const { return Level ^ int((Count - 1) & 1); }
};

// Appends interval (level, tstates) to runs, merging it into the last
// interval when that is at the same level (the signal has no edge there).
void AddInterval(std::vector<TLevelRun>& runs, int level, int64_t tstates, int64_t count = 1);

// Removes the last interval of runs.
void DropLastInterval(std::vector<TLevelRun>& runs);

class TSignalBlocks {
 public:
  // Blocks go to the end of tape; the image may not grow beyond limit
  // bytes (ETapeTooLarge).
  TSignalBlocks(TTape& tape, int64_t limit) : Tape(tape), Limit(limit) {}

  // The level of the walker after the blocks appended so far (0 at the
  // start of a tape).
  int Level() const { return CurrentLevel; }

  // Makes the next pulse start at level: a Set signal level block unless
  // the pulse gives it anyway, toggling from the level now or, when it
  // keeps the level (a Generalized data symbol's first pulse may), staying
  // at it.
  void SetNextLevel(int level, bool keeps = false);
  // Pulse blocks (Pure tone, Pulse sequence) that play runs, whose
  // intervals alternate in level; longer intervals than a pulse field holds
  // are split by pulses of no length.
  void Pulses(std::span<const TLevelRun> runs);
  // Pause blocks that hold the line low for ms milliseconds (ms > 0), each
  // preceded by Set signal level 0 where it would begin with an edge.
  void LowPause(int64_t ms);
  // Any block whose pulses, if any, leave the walker at levelAfter (-1:
  // the block plays nothing and leaves the level as it is).
  void Append(uint8_t id, std::span<const uint8_t> body, int levelAfter = -1);

 private:
  void FlushSequence();

  TTape& Tape;
  int64_t Limit;
  int CurrentLevel = 0;
  // The parts of long pulses so far, and their most: 2^22 parts of 65535
  // T-states are some 22 hours of signal, where a cassette side plays
  // for less than two.
  static constexpr int64_t MostSplitParts = int64_t(1) << 22;
  int64_t SplitParts = 0;
  std::vector<uint16_t> Sequence;  // a Pulse sequence being gathered
  int SequenceLevelAfter = 0;
};
