// What the main window's model tells its widgets. The Qt main window derives
// from TMainFormEvents and passes itself to TMainForm; every method has an
// empty default, so a test overrides only what it watches. The model calls
// these after its own state is already up to date: the widget re-reads the
// state it needs from TMainForm / TTapeWindow.
#pragma once

class TTapeWindow;

class TMainFormEvents {
 public:
  virtual ~TMainFormEvents() = default;

  // The window's lines were rebuilt: re-read LineCount, LineBlocks, the cursor
  // line and TopLine.
  virtual void LinesChanged(TTapeWindow&) {}
  // Same lines, new look (marks, colours, cursor, collapsed state): repaint.
  virtual void Repaint(TTapeWindow&) {}
  // The label above the list changed: re-read LabelText() / LabelRed().
  virtual void LabelChanged(TTapeWindow&) {}
  // The window's first visible line must become TopLine (auto-scroll).
  virtual void ScrollChanged(TTapeWindow&) {}
  // Menu enabling or the popup's first caption changed: re-read MenuEnabled.
  virtual void MenusChanged() {}
  // A status-bar panel changed: re-read PanelText / EditingUnlocked.
  virtual void StatusBarChanged() {}
  // The 100 ms auto-scroll timer starts (true) or stops (false); while it
  // runs the widget calls TMainForm::Timer1Timer on each tick.
  virtual void AutoScrollTimer(bool) {}
  // Capture the mouse for the window (true) or release it (false).
  virtual void MouseCapture(TTapeWindow&, bool) {}
  // Ctrl went down (true: show the copy drag cursor) or up (false).
  virtual void DragCursor(bool) {}
  // The block editor panel shows block (0: no block).
  virtual void ShowBlock(int) {}
  // The editor panel's controls changed: re-read TMainForm::Panel.
  virtual void PanelChanged() {}
  // "Quit": close the window as its close button would (which asks
  // TMainForm::QueryClose).
  virtual void CloseWindow() {}
};
