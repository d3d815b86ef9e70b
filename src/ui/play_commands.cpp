// Live playback commands: what is played, which list follows it, and the
// messages when it cannot start. The deck itself (signal/tape_deck.h) does
// the playing while the dialogs port shows it.
#include "signal/playback.h"
#include "tape/errors.h"
#include "tape/settings.h"
#include "ui/main_form.h"
#include "ui/titles.h"

namespace {

// The blocks "Play block" plays: those that carry sound of their own.
bool PlayableBlock(uint8_t id) { return (id >= 0x10 && id <= 0x15) || id == 0x18 || id == 0x19; }

}  // namespace

void TMainForm::TrackLine(TTapeWindow& window, int line) {
  window.CursorLine = line;
  // The cursor line stays in sight.
  window.ScrollIntoView(line);
  Events().Repaint(window);
}

void TMainForm::PlayTape(const TTape& tape, int start, TTapeWindow* track) {
  TRenderSession session(tape, LiveOptions(Settings, DeckSettings.Shape));
  Deck.PauseAtStop = DeckSettings.PauseAtStop;
  if (track)
    PrepareDeck(
        Deck, session, [this, track](int line) { TrackLine(*track, line); }, track->LineBlocks);
  else
    PrepareDeck(Deck, session, {}, {});
  std::unique_ptr<TPlayThread> thread;
  try {
    thread = StartPlayback(session, start);
  } catch (const EConvertError& error) {
    Dialogs.Message(error.what(), TitleConsistencyError);
    return;
  }
  Dialogs.ShowTapeDeck(Deck);
  // A deck window that went away while playing stops the sound; Join then
  // releases a thread still waiting for its next region.
  Deck.Button1Click();
  thread->Join();
  DeckSettings = TDeckSettings{Deck.Shape(), Deck.PauseAtStop};
  if (!Deck.DeviceError().empty()) Dialogs.Message(Deck.DeviceError(), TitleDirectXError);
}

void TMainForm::PlayClick(TTapeWindow& window) {
  // Playing makes window current and moves its cursor with the blocks played;
  // however the playing ends, even by an error, the current window and both
  // cursors are put back.
  struct TRestore {
    TMainForm& Form;
    TTapeWindow* const Current;
    const int LeftCursor;
    const int RightCursor;
    ~TRestore() {
      Form.CurrentWindow = Current;
      Form.CurrentTape = &Current->Tape;
      Form.LeftWindow.CursorLine = LeftCursor;
      Form.RightWindow.CursorLine = RightCursor;
      // The lines put back are scrolled into sight again: the walk may have
      // scrolled far from them.
      for (TTapeWindow* list : {&Form.LeftWindow, &Form.RightWindow}) {
        list->ScrollIntoView(list->CursorLine);
        Form.Events().ScrollChanged(*list);
        Form.Events().Repaint(*list);
      }
    }
  };
  const TRestore restore{*this, CurrentWindow, LeftWindow.CursorLine, RightWindow.CursorLine};
  CurrentWindow = &window;
  CurrentTape = &window.Tape;
  PlayTape(window.Tape, 1, &window);
}

void TMainForm::PlayFromCursorClick() {
  if (CurrentBlock < 1 || CurrentBlock > CurrentTape->LastBlock) return;
  PlayTape(*CurrentTape, CurrentBlock, CurrentWindow);
}

void TMainForm::PlayBlockClick() {
  if (CurrentBlock < 1 || CurrentBlock > CurrentTape->LastBlock) return;
  if (!PlayableBlock(CurrentTape->BlockId(CurrentBlock))) return;
  TTape scratch;
  scratch.NewTape();
  scratch.InsertBlocksFrom(*CurrentTape, CurrentBlock, 1, 0);
  PlayTape(scratch, 1, nullptr);
}

void TMainForm::PlaySelectedClick() {
  const TTape& tape = *CurrentTape;
  const TBlockLooks& looks = CurrentWindow->Looks;
  bool any = false;
  for (int i = 1; i <= tape.LastBlock && !any; ++i) any = HasFlag(looks, i, bfSelected);
  // Without a selection there is nothing to hear but the closing pause.
  if (!any) {
    Dialogs.Message(NothingSelectedMessage, TitleWarning);
    return;
  }
  TTape scratch;
  scratch.NewTape();
  // A selected block starts a run that reaches to the next unselected line.
  for (int i = 1; i <= tape.LastBlock;) {
    if (!HasFlag(looks, i, bfSelected)) {
      ++i;
      continue;
    }
    const int next = NextUnselected(tape, looks, i);
    scratch.InsertBlocksFrom(tape, i, next - i, 0);
    i = next;
  }
  PlayTape(scratch, 1, nullptr);
}
