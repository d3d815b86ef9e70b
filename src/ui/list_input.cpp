// Mouse and keyboard in the tape lists: the cursor, the marks set by the right
// button, collapsing, and the auto-scroll of a mark drag.
#include <algorithm>

#include "tape/catalogue.h"
#include "tape/settings.h"
#include "ui/main_form.h"

void TMainForm::WindowClick(TTapeWindow& window) {
  // ShowEditorBlock reads CurrentWindow and CurrentTape, so callers set both before they come
  // here.
  CurrentBlock = window.CursorBlock();
  ShowEditorBlock(CurrentBlock);
}

bool TMainForm::SelectLine(TTapeWindow& window, int line) {
  CurrentWindow = &window;
  CurrentTape = &window.Tape;
  // A click beside the lines keeps the old cursor line but still makes this list the current one.
  // The result is true only when a line was hit and editing is unlocked.
  const bool onLine = line >= 0 && line < window.LineCount;
  if (onLine) window.CursorLine = line;
  WindowClick(window);
  Events().Repaint(window);
  // The partner is repainted too, because LineLook draws the cursor in the current list only and
  // the other one may have just lost it.
  Events().Repaint(*window.Partner);
  return onLine && Settings.EditingUnlocked;
}

void TMainForm::Activate(TTapeWindow& window) {
  CurrentWindow = &window;
  CurrentTape = &window.Tape;
  WindowClick(window);
  Events().Repaint(window);
  Events().Repaint(*window.Partner);
}

void TMainForm::WDblClick(TTapeWindow& window) {
  const int block = window.CursorBlock();
  if (block == 0) return;
  const uint8_t id = window.Tape.BlockId(block);
  if (id == idGroupStart || id == idLoopStart) {
    window.Look(block).Flags ^= bfCollapsed;
    window.RefreshLines(true);
  } else if (OpensDataWindow(id)) {
    // As the panel's "View data" button: the list's window and block are
    // the current ones since the click that started the double click.
    OpenDataWindow(-1);
  }
}

void TMainForm::ToggleMarks(TTapeWindow& window, int from, int to) {
  if (from > to) std::swap(from, to);
  // Block numbers start at 1; the clamp keeps the header entry 0 out of the marks.
  from = std::max(from, 1);
  to = std::min(to, window.Tape.LastBlock);
  for (int b = from; b <= to; ++b) window.Look(b).Flags ^= bfSelected;
}

void TMainForm::ExtendMarks(TTapeWindow& window, int block) {
  if (block == 0 || block == window.MarkEnd) return;
  // Undo the previous extent, then toggle the new one: exactly the blocks
  // between the anchor and the mouse end up toggled against the state before
  // the press.
  ToggleMarks(window, window.MarkAnchor, window.MarkEnd);
  // With the anchor at 5 and the old end at 8, moving to 6 toggles 5 to 8 back and then 5 to 6
  // again, so 7 and 8 regain their earlier marks.
  ToggleMarks(window, window.MarkAnchor, block);
  window.MarkEnd = block;
  Events().Repaint(window);
}

// Returns true for Ctrl, the click for the popup menu, and false for the marking clicks.
bool TMainForm::RightButtonDown(TTapeWindow& window, int line, bool shift, bool ctrl) {
  const int block = window.BlockOfLine(line);
  if (ctrl) {
    CurrentWindow = &window;
    CurrentTape = &window.Tape;
    CurrentBlock = block;
    // A Ctrl click beside the blocks leaves no cursor and CurrentBlock 0, which PopupMenuOpening
    // reads as "not on a block".
    window.CursorLine = block != 0 ? line : -1;
    window.Partner->CursorLine = -1;
    ShowEditorBlock(CurrentBlock);
    Events().Repaint(window);
    Events().Repaint(*window.Partner);
    return true;
  }
  if (block == 0) return false;
  // The drag starts with an extent of one block. After a Shift click from cursor block 3 to block
  // 7 the anchor is 7, so a drag on to 9 leaves 3 to 9 toggled.
  window.MarkAnchor = window.MarkEnd = block;
  if (shift) {
    const int cursorBlock = window.CursorBlock();
    ToggleMarks(window, cursorBlock != 0 ? cursorBlock : 1, block);
  } else {
    ToggleMarks(window, block, block);
  }
  Events().Repaint(window);
  window.MarkDragging = true;
  Events().MouseCapture(window, true);
  return false;
}

void TMainForm::TWMouseMove(TTapeWindow& window, int x, int y, int clientWidth, int clientHeight, int line) {
  if (!window.MarkDragging) return;
  // Beside the list the marks stay as they are; above or below it the timer takes over the
  // scrolling and the marking.
  if (x < 0 || x >= clientWidth) return;
  if (y < 0 || y >= clientHeight) {
    ScrollWindow = &window;
    StartAutoScroll();
    return;
  }
  // A line without a block gives 0, which ExtendMarks ignores.
  ExtendMarks(window, window.BlockOfLine(line));
}

void TMainForm::StartAutoScroll() {
  if (AutoScrollOn) return;
  AutoScrollOn = true;
  Events().AutoScrollTimer(true);
}

void TMainForm::StopAutoScroll() {
  if (!AutoScrollOn) return;
  AutoScrollOn = false;
  Events().AutoScrollTimer(false);
}

void TMainForm::TWMouseUp(TTapeWindow& window, bool rightButton) {
  if (!rightButton || !window.MarkDragging) return;
  StopAutoScroll();
  Events().MouseCapture(window, false);
  window.MarkDragging = false;
}

void TMainForm::Timer1Timer(int x, int y, int clientWidth, int clientHeight) {
  TTapeWindow* window = ScrollWindow;
  // Each return here also turns the timer off; the next mouse move outside the list starts it
  // again.
  if (window == nullptr || x < 0 || x >= clientWidth) return StopAutoScroll();
  const int visible = std::max(1, window->VisibleLines);
  int taken;
  if (y < 0) {
    if (window->TopLine <= 0) return StopAutoScroll();
    // The step doubles for every 32 pixels of distance, up to 256 lines: 10 pixels above the list
    // scroll by 1 line, 70 pixels by 4.
    const int step = 1 << std::min(8, -y / 32);
    window->TopLine = std::max(0, window->TopLine - step);
    taken = window->BlockOfLine(window->TopLine);
  } else if (y >= clientHeight) {
    if (window->TopLine + visible >= window->LineCount) return StopAutoScroll();
    const int step = 1 << std::min(8, (y - clientHeight) / 32);
    window->TopLine = std::min(window->TopLine + step, std::max(0, window->LineCount - visible));
    taken = window->BlockOfLine(std::min(window->TopLine + visible, window->LineCount) - 1);
  } else {
    return StopAutoScroll();
  }
  Events().ScrollChanged(*window);
  if (window->MarkDragging) ExtendMarks(*window, taken);
}

void TMainForm::WKeyDown(TTapeWindow&, TListKey key) {
  if (key == TListKey::Ctrl) {
    CopyOnDrag = true;
    Events().DragCursor(true);
  } else if (key == TListKey::Delete) {
    // Going through MenuClick makes the key obey the editing lock as the menu item does.
    MenuClick(TMenu::Block, TCommand::Delete);
  }
}

void TMainForm::WKeyUp(TTapeWindow&, TListKey key) {
  if (key != TListKey::Ctrl) return;
  CopyOnDrag = false;
  Events().DragCursor(false);
}

void TMainForm::ChangeAllMarks(TMarkChange change) {
  TTapeWindow& window = *CurrentWindow;
  // This goes by block and not by line, so blocks hidden in a collapsed group change as well.
  for (int b = 1; b <= window.Tape.LastBlock; ++b) {
    uint32_t& flags = window.Look(b).Flags;
    switch (change) {
      case TMarkChange::Set: flags |= bfSelected; break;
      case TMarkChange::Clear: flags &= ~uint32_t(bfSelected); break;
      case TMarkChange::Toggle: flags ^= bfSelected; break;
    }
  }
  Events().Repaint(*CurrentWindow);
}

void TMainForm::SelectAll() { ChangeAllMarks(TMarkChange::Set); }
void TMainForm::DeselectAll() { ChangeAllMarks(TMarkChange::Clear); }
void TMainForm::InvertSelection() { ChangeAllMarks(TMarkChange::Toggle); }
