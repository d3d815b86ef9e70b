/*
 * Keeps the undo and redo steps as two stacks whose next step is at the back, and bounds the
 * memory they take. Total is the running byte count that Trim compares with Limit after each push.
 * A step taken from one stack is handed back by the caller through the push of the other.
 */
#include "ui/history.h"

#include <algorithm>
#include <utility>

size_t TSideState::Bytes() const {
  // Capacities are counted rather than sizes, since a snapshot holds on to all it has allocated.
  size_t bytes = sizeof(TSideState) + Tape.Image.capacity() + Tape.Blocks.capacity() * sizeof(TBlockEntry) +
                 Looks.capacity() * sizeof(TBlockLook) + FileName.capacity();
  for (const TBlockLook& look : Looks) bytes += look.SizeText.capacity();
  return bytes;
}

size_t THistoryStep::Bytes() const {
  size_t bytes = What.size();
  for (const TSideState& side : Sides) bytes += side.Bytes();
  return bytes;
}

bool THistoryStep::Touches(TMenu side) const {
  return std::any_of(Sides.begin(), Sides.end(), [side](const TSideState& s) { return s.Side == side; });
}

void THistory::Record(THistoryStep step) {
  // A new change makes the redo steps unreachable, so their bytes leave the count before they are
  // cleared.
  for (const THistoryStep& redo : Redos) Total -= redo.Bytes();
  Redos.clear();
  PushUndo(std::move(step));
}

THistoryStep THistory::TakeUndo() {
  // The stack must not be empty; CanUndo tells beforehand.
  THistoryStep step = std::move(Undos.back());
  Undos.pop_back();
  Total -= step.Bytes();
  return step;
}

THistoryStep THistory::TakeRedo() {
  THistoryStep step = std::move(Redos.back());
  Redos.pop_back();
  Total -= step.Bytes();
  return step;
}

void THistory::PushUndo(THistoryStep step) {
  Total += step.Bytes();
  Undos.push_back(std::move(step));
  Trim();
}

void THistory::PushRedo(THistoryStep step) {
  Total += step.Bytes();
  Redos.push_back(std::move(step));
  Trim();
}

void THistory::DropSide(TMenu side) {
  for (std::vector<THistoryStep>* steps : {&Undos, &Redos}) {
    const auto gone = std::remove_if(steps->begin(), steps->end(),
                                     [side](const THistoryStep& step) { return step.Touches(side); });
    for (auto step = gone; step != steps->end(); ++step) Total -= step->Bytes();
    steps->erase(gone, steps->end());
  }
}

void THistory::Clear() {
  Undos.clear();
  Redos.clear();
  Total = 0;
}

// The oldest undo step goes first; when only redo steps are left, the one
// furthest from the present goes.
void THistory::Trim() {
  // With a limit of 100 and undo steps of 60 and then 50 the total is 110: the 60 goes and the 50
  // stays.
  while (Total > Limit && !Undos.empty()) {
    Total -= Undos.front().Bytes();
    Undos.erase(Undos.begin());
  }
  while (Total > Limit && !Redos.empty()) {
    Total -= Redos.front().Bytes();
    Redos.erase(Redos.begin());
  }
}
