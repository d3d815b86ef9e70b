#include "tape/tape_flow.h"

#include "tape/block_fields.h"
#include "tape/catalogue.h"

namespace {

// Block c plus a signed offset. Targets outside the tape all mean "the walk
// ends"; they are brought to 0 or LastBlock + 1 so that no sum overflows.
int32_t Target(const TTape& tape, int32_t c, int16_t offset) {
  const int64_t target = int64_t(c) + offset;
  if (target < 1) return 0;
  if (target > tape.LastBlock) return tape.LastBlock + 1;
  return int32_t(target);
}

bool IsFlowBlock(uint8_t id) { return id >= idJump && id <= idReturn; }

// True for a block that plays nothing, or whose playing again changes
// nothing (a Set signal level block).
bool Silent(const TTape& tape, int i) {
  const uint8_t id = tape.BlockId(i);
  if (id == idPause) return TBlockFields(tape, i).Get(PauseLayout::Pause) == 0;
  return !MakesSound(id);
}

// A loop pass that plays nothing and comes back to its Loop end as it began,
// with no other Loop start or Loop end on its way, is followed by passes
// just like it: the flow between depends on the count only at that Loop end.
// True when the pass that begins at state (just after Loop end block end
// went back) is such a pass. Passes longer than a bound are not looked at:
// they are played out.
bool RepeatsSilently(const TTape& tape, const TFlowState& state, int32_t end) {
  constexpr int64_t longestPass = 1 << 20;
  TFlowState at = state;
  for (int64_t steps = 0; steps < longestPass; ++steps) {
    if (at.Block < 1 || at.Block > tape.LastBlock) return false;
    const uint8_t id = tape.BlockId(at.Block);
    if (id == idLoopEnd)
      return at.Block == end && at.LoopStart == state.LoopStart && at.CallBlock == state.CallBlock &&
             at.CallsDone == state.CallsDone;
    if (id == idLoopStart || (!IsFlowBlock(id) && !Silent(tape, at.Block))) return false;
    at = TTapeFlow::Step(tape, at);
  }
  return false;
}

}  // namespace

TTapeFlow::TTapeFlow(const TTape& tape, int32_t start) : Tape(tape) {
  State.Block = start;
  StepsLeft = StepsBeforeRepeat(State);
}

bool TTapeFlow::Ended(const TFlowState& state) const {
  return state.Block < 1 || state.Block > Tape.LastBlock;
}

TFlowState TTapeFlow::Step(const TTape& tape, const TFlowState& state) {
  TFlowState next = state;
  const int32_t c = state.Block;
  const TBlockFields f(tape, c);
  next.Block = c + 1;
  switch (tape.BlockId(c)) {
    case idJump: next.Block = Target(tape, c, int16_t(f.Get(JumpLayout::Jump))); break;
    case idLoopStart:
      next.LoopStart = c;
      next.LoopCount = int32_t(f.Get(LoopStartLayout::Repetitions));
      break;
    case idLoopEnd:
      if (state.LoopStart == 0) break;
      if (state.LoopCount <= 1) {
        next.LoopStart = next.LoopCount = 0;
      } else {
        next.LoopCount = state.LoopCount - 1;
        next.Block = state.LoopStart + 1;
        // The passes left but the last are skipped when they play nothing.
        if (next.LoopCount > 1 && RepeatsSilently(tape, next, c)) next.LoopCount = 1;
      }
      break;
    case idCallSequence:
      if (f.Get(CallSequenceLayout::CallCount) == 0) break;
      next.CallBlock = c;
      next.CallsDone = 0;
      next.Block = Target(tape, c, int16_t(f.Get(CallSequenceLayout::Call(0))));
      break;
    case idReturn: {
      if (state.CallBlock == 0) break;
      const TBlockFields call(tape, state.CallBlock);
      const int32_t n = state.CallsDone + 1;
      if (uint32_t(n) < call.Get(CallSequenceLayout::CallCount)) {
        next.Block = Target(tape, state.CallBlock, int16_t(call.Get(CallSequenceLayout::Call(n))));
        next.CallsDone = n;
      } else {
        next.Block = state.CallBlock + 1;
        next.CallBlock = next.CallsDone = 0;
      }
      break;
    }
    default: break;
  }
  return next;
}

// The flow alone is a deterministic function of the state, and the states
// are finitely many, so a walk either ends or runs into a cycle. Brent's
// cycle finding measures the cycle (length lambda) and where it starts (mu)
// in a few passes over the flow, without remembering the states seen; the
// walk then takes the mu + lambda steps that visit each state once.
int64_t TTapeFlow::StepsBeforeRepeat(const TFlowState& start) const {
  if (Ended(start)) return -1;
  TFlowState tortoise = start;
  TFlowState hare = Step(Tape, start);
  int64_t power = 1;
  int64_t lambda = 1;
  while (!(hare == tortoise)) {
    if (Ended(hare)) return -1;
    if (power == lambda) {
      tortoise = hare;
      power *= 2;
      lambda = 0;
    }
    hare = Step(Tape, hare);
    ++lambda;
  }
  tortoise = hare = start;
  for (int64_t k = 0; k < lambda; ++k) hare = Step(Tape, hare);
  int64_t mu = 0;
  while (!(hare == tortoise)) {
    tortoise = Step(Tape, tortoise);
    hare = Step(Tape, hare);
    ++mu;
  }
  return mu + lambda;
}

int32_t TTapeFlow::Next() {
  while (StepsLeft != 0 && !Ended(State)) {
    const int32_t c = State.Block;
    const uint8_t id = Tape.BlockId(c);
    State = Step(Tape, State);
    if (StepsLeft > 0) --StepsLeft;
    if (id != idJump && id != idLoopStart && id != idLoopEnd && id != idCallSequence && id != idReturn)
      return c;
  }
  return 0;
}
