// The main window's side of the Data Window: opening it on the cursor block
// or on the selected blocks joined, in the window's own radix, and writing
// the edited data back into the block after "OK".
#include <span>

#include "script/describe_all.h"
#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/errors.h"
#include "tape/settings.h"
#include "ui/main_form.h"
#include "ui/titles.h"
#include "views/data_window_open.h"

bool OpensDataWindow(uint8_t id) {
  return id == idStandardSpeed || id == idTurboSpeed || id == idPureData || id == idGeneralizedData;
}

// Here, where the "View selected" dialog is a complete type.
TMainForm::~TMainForm() = default;

void TMainForm::OpenDataWindow(int view) {
  if (Panel.Button1.Enabled) {
    Button1Click();
    if (Panel.Button1.Enabled) return;
  }
  // The commit above is a step of its own; the write-back is the next one.
  if (ChangeDepth == 0) return Change("Data Window edit", {CurrentWindow}, [&] { OpenDataWindow(view); });
  TTapeWindow& window = *CurrentWindow;
  TTape& tape = *CurrentTape;
  const int block = CurrentBlock;
  if (block < 1 || block > tape.LastBlock || !OpensDataWindow(tape.BlockId(block))) return;

  bool accepted = false;
  {
    DataW.StopPoll = ScriptStop;
    DataW.EditingUnlocked = Settings.EditingUnlocked;
    if (!OpenBlockData(DataW, tape, block, view)) return;
    for (;;) {
      DataW.RefreshView();
      accepted = Dialogs.ShowDataWindow(DataW);
      if (!accepted) break;
      const std::optional<std::string> error = WriteBackError(tape, block, DataW);
      if (!error) break;
      Dialogs.Message(*error, TitleDataModificationError);
    }
  }
  if (!accepted) return;

  try {
    tape.SetBlockData(block, std::span(DataW.RawData.data(), static_cast<size_t>(DataW.RawLength)),
                      DataW.RawLastBits);
  } catch (const ETapeTooLarge& error) {
    Dialogs.Message(error.what(), TitleDataModificationError);
    return;
  }
  // The panel shows the block anew, its data facts (length, flag,
  // checksum) with it; it held no edits, as they were committed first.
  ShowEditorBlock(block);
  if (RedescribeBlock(Machine, tape, block, window.Descriptions, window.Looks, Settings.Radix(), ScriptStop))
    window.RefreshLines(true);
  else
    Events().Repaint(window);
  window.SetModified(true);
  Panel.Button1.Enabled = Panel.Button2.Enabled = false;
  Events().PanelChanged();
  TurnCompareViewOff();
}

void TMainForm::ViewSelectedAsOne() {
  if (!ViewSelDlg) ViewSelDlg = std::make_unique<TViewSelDlg>();
  ViewSelDlg->Radix = Settings.Radix();
  if (!Dialogs.AskViewSelected(*ViewSelDlg)) return;
  const TJoinedData joined =
      JoinSelected(*CurrentTape, CurrentWindow->Looks, ViewSelDlg->SkipFirst, ViewSelDlg->SkipLast);
  if (joined.FirstBlock == 0) return;
  DataW.StopPoll = ScriptStop;
  // The joined data is for viewing only: "OK" must never become enabled.
  DataW.EditingUnlocked = false;
  if (!OpenSelectedData(DataW, *CurrentTape, joined)) return;
  DataW.RefreshView();
  // Nothing is written back, whatever the user does.
  Dialogs.ShowDataWindow(DataW);
}
