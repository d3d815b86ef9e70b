// Dragging lines of the tape lists with the left button: blocks move, or copy
// while Ctrl is held, within one tape or onto the other one. A line carries
// its whole collapsed group or loop; a line whose block is selected carries
// every selected block instead.
#include <algorithm>
#include <vector>

#include "tape/errors.h"
#include "ui/main_form.h"
#include "ui/titles.h"

namespace {

struct TRun {
  int First = 0;
  int Count = 0;
};

// The runs of selected blocks, in order, as Delete walks them: a selected
// block starts a run that reaches to the next unselected line.
std::vector<TRun> SelectedRuns(const TTapeWindow& window) {
  std::vector<TRun> runs;
  for (int i = 1; i <= window.Tape.LastBlock;) {
    if (!window.Marked(i)) {
      ++i;
      continue;
    }
    const int next = NextUnselected(window.Tape, window.Looks, i);
    runs.push_back({i, next - i});
    i = next;
  }
  return runs;
}

// The runs joined, in order, in a scratch tape with their looks. The window
// is not changed.
void Gather(const TTapeWindow& window, const std::vector<TRun>& runs, TTape& scratch, TBlockLooks& looks) {
  scratch.NewTape();
  looks.clear();
  for (const TRun& run : runs)
    InsertBlocksFrom(scratch, looks, window.Tape, window.Looks, run.First, run.Count, 0);
}

// Deletes the runs, the last first so that the earlier indexes hold.
void DeleteRuns(TTapeWindow& window, const std::vector<TRun>& runs) {
  for (auto run = runs.rbegin(); run != runs.rend(); ++run)
    DeleteBlocks(window.Tape, window.Looks, run->First, run->Count);
}

}  // namespace

bool TMainForm::WDragOver(TTapeWindow&, const TTapeWindow* source) { return source != nullptr; }

void TMainForm::WDragLeave(TTapeWindow& target) {
  ScrollWindow = &target;
  StartAutoScroll();
}

void TMainForm::WEndDrag() { StopAutoScroll(); }

void TMainForm::WDragDrop(TTapeWindow& target, TTapeWindow& source, int line) {
  // A drag between the lists is one step over both tapes.
  if (ChangeDepth == 0)
    return Change(CopyOnDrag ? "Copy blocks" : "Move blocks", {&target, &source},
                  [&] { WDragDrop(target, source, line); });
  const int s = source.CursorBlock();
  if (s == 0) return;
  const int p = target.BlockOfLine(line);
  const bool copy = CopyOnDrag;
  bool changed;
  try {
    changed =
        &target == &source ? DropWithin(source, s, p, line, copy) : DropOnto(target, source, s, p, copy);
  } catch (const ETapeTooLarge& error) {
    // Each drop makes at most one step that grows a tape, before anything
    // else changes, so both tapes are as they were.
    Dialogs.Message(error.what(), TitleDataModificationError);
    return;
  }
  if (!changed) return;

  TurnCompareViewOff();
  CurrentWindow->Partner->Redescribe(false);
  CurrentWindow->Redescribe(true);
  if (&target == &source) {
    source.CursorLine = line < source.LineCount ? line : -1;
    Events().Repaint(source);
  }
  CurrentBlock = CurrentWindow->CursorBlock();
  target.SetModified(true);
  if (!copy && &target != &source) {
    if (source.Tape.LastBlock > 0)
      source.SetModified(true);
    else
      source.SetNew(true);
  }
  ShowEditorBlock(CurrentBlock);
}

bool TMainForm::DropWithin(TTapeWindow& window, int s, int p, int line, bool copy) {
  TTape& tape = window.Tape;
  if (!window.Marked(s)) {
    const int span = window.LineSpanOf(s);
    if (p == s) return false;
    if (copy) return CopyBlocksWithin(tape, window.Looks, s, p, span) > 0;
    if (p == s + span || (p == 0 && s + span - 1 == tape.LastBlock)) return false;
    MoveBlocks(tape, window.Looks, s, p, span);
    return true;
  }
  // Dropped into the middle of the selection: it would stay where it is.
  if (line > 0 && window.Marked(p) && window.Marked(window.BlockOfLine(line - 1))) return false;

  const std::vector<TRun> runs = SelectedRuns(window);
  TTape scratch;
  TBlockLooks scratchLooks;
  Gather(window, runs, scratch, scratchLooks);
  if (copy) {
    // The copies arrive unselected; the blocks they copy stay selected.
    for (TBlockLook& look : scratchLooks) look.Flags &= ~uint32_t(bfSelected);
    InsertBlocksFrom(tape, window.Looks, scratch, scratchLooks, 1, scratch.LastBlock, p);
    return true;
  }
  // The target block's index drops by the selected blocks in front of it.
  // Moving never makes the tape larger, so the insert below cannot fail
  // after the runs are gone.
  int target = p;
  for (const TRun& run : runs)
    if (p != 0 && run.First < p) target -= std::min(run.Count, p - run.First);
  DeleteRuns(window, runs);
  InsertBlocksFrom(tape, window.Looks, scratch, scratchLooks, 1, scratch.LastBlock, target);
  return true;
}

bool TMainForm::DropOnto(TTapeWindow& target, TTapeWindow& source, int s, int p, bool copy) {
  if (source.Marked(s)) {
    // All runs go in one insert, in their order, so that a target that
    // cannot grow refuses them before the source loses any.
    const std::vector<TRun> runs = SelectedRuns(source);
    TTape scratch;
    TBlockLooks scratchLooks;
    Gather(source, runs, scratch, scratchLooks);
    InsertBlocksFrom(target.Tape, target.Looks, scratch, scratchLooks, 1, scratch.LastBlock, p);
    if (!copy) DeleteRuns(source, runs);
  } else {
    const int span = source.LineSpanOf(s);
    InsertBlocksFrom(target.Tape, target.Looks, source.Tape, source.Looks, s, span, p);
    if (!copy) DeleteBlocks(source.Tape, source.Looks, s, span);
  }
  return true;
}
