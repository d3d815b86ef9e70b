// Undo and redo of the changes to the tapes, and the window title that names
// the tapes and their unsaved state.
#include <filesystem>
#include <utility>

#include "ui/main_form.h"
#include "ui/titles.h"

namespace {

// Decreases a counter when the scope ends, also by an exception.
class TDepth {
 public:
  explicit TDepth(int& depth) : Depth(depth) { ++Depth; }
  ~TDepth() { --Depth; }
  TDepth(const TDepth&) = delete;
  TDepth& operator=(const TDepth&) = delete;

 private:
  int& Depth;
};

bool ChangedSince(const TTapeWindow& window, const TSideState& before) {
  return window.IsNew != before.IsNew || window.Modified != before.Modified ||
         window.Tape.Image != before.Tape.Image;
}

std::string TapeName(const TTapeWindow& window) {
  std::string name = window.FileName.empty() ? std::string("new")
                                             : std::filesystem::path(window.FileName).filename().string();
  if (window.Modified) name += '*';
  return name;
}

}  // namespace

void TMainForm::Change(const std::string& what, std::initializer_list<TTapeWindow*> sides,
                       const std::function<void()>& command) {
  if (ChangeDepth > 0) {
    command();
    return;
  }
  std::vector<TSideState> before;
  for (TTapeWindow* window : sides)
    if (window != nullptr && (before.empty() || before.front().Side != window->SideMenu))
      before.push_back(SideState(*window));
  {
    const TDepth depth(ChangeDepth);
    command();
  }
  THistoryStep step{what, {}};
  for (TSideState& state : before) {
    if (!ChangedSince(WindowOf(state.Side), state)) continue;
    History.NewGeneration(state.Side);
    step.Sides.push_back(std::move(state));
  }
  if (step.Sides.empty()) return;
  History.Record(std::move(step));
  Events().MenusChanged();
}

TSideState TMainForm::SideState(const TTapeWindow& window) const {
  return {window.SideMenu,   window.Tape,     window.Looks,
          window.CursorLine, window.TopLine,  window.IsNew,
          window.Modified,   window.FileName, History.Generation(window.SideMenu)};
}

// The window takes the stored state and the step keeps the present one, so
// that the same step goes the other way next time.
void TMainForm::SwapSide(TSideState& state) {
  TTapeWindow& window = WindowOf(state.Side);
  TSideState present = SideState(window);
  // The version last read or saved belongs to the file, not to the content.
  const int32_t minor = window.Tape.LoadedMinor;
  window.Tape = std::move(state.Tape);
  window.Tape.LoadedMinor = minor;
  window.Looks = std::move(state.Looks);
  window.CursorLine = state.CursorLine;
  window.TopLine = state.TopLine;
  History.SetGeneration(state.Side, state.Generation);
  if (state.IsNew) {
    window.SetNew(true);
  } else {
    // Undo never renames a tape; it gives a name back only to one that
    // lost it by becoming new (its last block deleted or dragged away).
    if (window.IsNew && !state.FileName.empty()) window.SetFileName(state.FileName);
    window.SetNew(false);
    window.SetModified(History.Generation(state.Side) != History.SavedGeneration(state.Side));
  }
  // The status bar's settings may have changed since the step was stored.
  window.Redescribe(true);
  state = std::move(present);
}

void TMainForm::SwapStep(THistoryStep& step) {
  for (TSideState& side : step.Sides) SwapSide(side);
  TurnCompareViewOff();
  CurrentBlock = CurrentWindow->CursorBlock();
  ShowEditorBlock(CurrentBlock);
}

void TMainForm::Undo() {
  if (!History.CanUndo()) return;
  THistoryStep step = History.TakeUndo();
  SwapStep(step);
  History.PushRedo(std::move(step));
  Events().MenusChanged();
}

void TMainForm::Redo() {
  if (!History.CanRedo()) return;
  THistoryStep step = History.TakeRedo();
  SwapStep(step);
  History.PushUndo(std::move(step));
  Events().MenusChanged();
}

std::string TMainForm::UndoCaption() const {
  return History.CanUndo() ? "Undo " + History.UndoWhat() : std::string("Undo");
}

std::string TMainForm::RedoCaption() const {
  return History.CanRedo() ? "Redo " + History.RedoWhat() : std::string("Redo");
}

void TMainForm::ForgetHistory(TTapeWindow& window, bool saved) {
  History.DropSide(window.SideMenu);
  History.NewGeneration(window.SideMenu);
  History.MarkSaved(window.SideMenu, saved);
  Events().MenusChanged();
}

std::string TMainForm::Title() const {
  return TapeName(LeftWindow) + " | " + TapeName(RightWindow) + " - " + ApplicationTitle;
}
