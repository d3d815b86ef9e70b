// The playing order of a tape's blocks: jumps, loops, call sequences and
// returns followed the way a player follows them. The pulse walker and the
// tape length both walk a tape through this one class, so the length always
// measures what is played.
//
// The consistency check normally keeps the flow sane, but the walk never
// relies on it:
//   - a Loop end without an open loop, and a Return without an open call, do
//     nothing (the walk goes on with the next block);
//   - a Loop end whose count is 1 or less closes the loop, so a loop of 0 or
//     1 repetitions plays its blocks once;
//   - a Call sequence with no calls does nothing;
//   - a jump, call or return to a block before block 1 ends the walk, as
//     one past the last block does;
//   - a flow that would never end (a jump back to blocks already played, a
//     block that calls itself, ...) ends just before it would come back to a
//     state it has been in: the same block with the same loop and call in
//     progress. Every block of the repeating part is played once.
// So every walk ends, and a tape that passes the consistency check without a
// backward jump plays exactly as the check walked it.
//
// A loop pass that plays nothing (only flow, information, Set signal level
// blocks and pauses of 0) and leaves the walk where it began is not walked
// again and again: the passes after it are skipped but the last, which
// changes nothing that plays. A small tape whose loop runs a long call
// sequence of silent blocks 65 535 times thus takes no longer than one pass.
#pragma once

#include <cstdint>

#include "tape/tapes.h"

// Where a walk is: the block it is at and the loop and call in progress.
struct TFlowState {
  int32_t Block = 0;
  int32_t LoopStart = 0;  // the Loop start block; 0 = no loop open
  int32_t LoopCount = 0;  // repetitions left, this one included
  int32_t CallBlock = 0;  // the Call sequence block; 0 = no call open
  int32_t CallsDone = 0;  // calls of that sequence followed before this one
  bool operator==(const TFlowState&) const = default;
};

// Where a walk is and how many steps it has left before it would come back
// to a state it has been in: a walk made again from a mark goes on exactly as
// the walk it was taken from.
struct TFlowMark {
  TFlowState State;
  int64_t StepsLeft = -1;
};

class TTapeFlow {
 public:
  // A walk of tape from block start. The tape must not change during the walk.
  TTapeFlow(const TTape& tape, int32_t start);
  // The walk a mark was taken from, from there on.
  TTapeFlow(const TTape& tape, const TFlowMark& mark)
      : Tape(tape), State(mark.State), StepsLeft(mark.StepsLeft) {}

  TFlowMark Mark() const { return {State, StepsLeft}; }

  // Follows flow blocks up to the next block that plays (any block that is
  // not a Jump, Loop start, Loop end, Call sequence or Return) and returns
  // its index; the walk then moves past it. Returns 0 once the walk has
  // ended.
  int32_t Next();

  // The state after a walk at state takes the block it is at. A block that
  // plays moves on to the next block; the result's Block is outside
  // 1..LastBlock when the walk ends there.
  static TFlowState Step(const TTape& tape, const TFlowState& state);

 private:
  bool Ended(const TFlowState& state) const;
  // Steps a walk from start takes before it would first repeat a state; -1
  // when it ends on its own.
  int64_t StepsBeforeRepeat(const TFlowState& start) const;

  const TTape& Tape;
  TFlowState State;
  int64_t StepsLeft;  // -1 = until the walk ends on its own
};
