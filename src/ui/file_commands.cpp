// New, Open, Append and dropped files: what replaces or extends a window's
// tape, the questions before it and the messages after it.
#include <filesystem>

#include "signal/pzx_write.h"
#include "tape/consistency.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"
#include "tape/load_messages.h"
#include "tape/settings.h"
#include "tape/tape_save.h"
#include "ui/main_form.h"
#include "ui/titles.h"

bool TMainForm::AskSaveModified(TTapeWindow& window) { return AskSave(window, SaveModifiedQuestion); }

bool TMainForm::QueryClose() {
  // At closing both tapes may be asked about, so each question names its
  // tape on a line of its own.
  for (TTapeWindow* window : {&LeftWindow, &RightWindow}) {
    const std::string tape = window->FileName.empty() ? "new tape" : window->FileName;
    const char* side = window->SideMenu == TMenu::Left ? "Left: " : "Right: ";
    if (!AskSave(*window, std::string(SaveModifiedQuestion) + "\n" + side + tape)) return false;
  }
  return true;
}

bool TMainForm::AskSave(TTapeWindow& window, const std::string& question) {
  if (!window.Modified) return true;
  switch (Dialogs.Ask(question, TitleWarning, TQuestion::YesNoCancel)) {
    case TAnswer::Cancel: return false;
    case TAnswer::No: return true;
    case TAnswer::Yes: break;
  }
  if (window.FileName.empty()) {
    const auto name = ChooseFile(window, TapeSaveDialog(), true);
    if (!name) return false;
    window.SetFileName(*name);
  }
  // The tape is about to be replaced, so Modified and LoadedMinor stay.
  return SaveTapeFile(window);
}

bool TMainForm::SaveTapeFile(TTapeWindow& window) {
  const auto allowDeprecated = [this] {
    return Dialogs.Ask(DeprecatedBlocksQuestion, TitleConsistencyWarning, TQuestion::YesNo) == TAnswer::Yes;
  };
  try {
    if (!IsPzxName(window.FileName))
      return SaveTape(window.Tape, window.FileName, Settings.Radix(), allowDeprecated);
    const std::string losses = PzxLossWarning(window.Tape);
    if (!losses.empty()) Dialogs.Message(losses, TitleWarning);
    SavePzx(window.Tape, window.FileName, Settings.Radix());
    return true;
  } catch (const EConvertError& error) {
    Dialogs.Message(error.what(), TitleConsistencyError);
  } catch (const EInOutError& error) {
    Dialogs.Message(error.what(), TitleSaveError);
  } catch (const ECSWError& error) {
    Dialogs.Message(error.what(), TitleCswError);
  }
  return false;
}

void TMainForm::SaveCommand(TTapeWindow& window) {
  if (!SaveTapeFile(window)) return;
  History.MarkSaved(window.SideMenu, true);
  window.SetModified(false);
  window.Tape.LoadedMinor = IsPzxName(window.FileName) ? -1 : window.Tape.Image[9];
}

void TMainForm::SaveAsCommand(TTapeWindow& window) {
  // The dialog starts with the tape's own name, in its folder.
  TFileDialogOptions options = TapeSaveDialog();
  const std::filesystem::path path(window.FileName);
  if (!window.FileName.empty()) {
    options.Folder = path.parent_path().string();
    options.Name = path.filename().string();
  }
  const auto name = ChooseFile(window, options, true);
  if (!name) return;
  // The window keeps the chosen name even when the save fails, so that
  // "Save" can try again once the cause is mended.
  window.SetFileName(*name);
  SaveCommand(window);
  if (!window.Modified) RememberRecent(*name);
}

std::optional<std::string> TMainForm::ChooseFile(TTapeWindow& window, TFileDialogOptions options, bool save) {
  if (options.Folder.empty()) options.Folder = window.LastFolder;
  const auto name = save ? Dialogs.SaveFile(options) : Dialogs.OpenFile(options);
  if (name) window.LastFolder = std::filesystem::path(*name).parent_path().string();
  return name;
}

void TMainForm::RememberRecent(const std::string& name) {
  std::erase(RecentFiles, name);
  RecentFiles.insert(RecentFiles.begin(), name);
  if (RecentFiles.size() > RecentFileLimit) RecentFiles.resize(RecentFileLimit);
  Events().MenusChanged();
}

void TMainForm::OpenRecent(TTapeWindow& window, int index) {
  if (index < 0 || size_t(index) >= RecentFiles.size()) return;
  const std::string name = RecentFiles[size_t(index)];
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) {
    std::erase(RecentFiles, name);
    Events().MenusChanged();
    Dialogs.Message("The file " + name + " no longer exists; it was removed from the recent files.",
                    TitleLoadError);
    return;
  }
  OpenInto(window, *window.Partner, name);
}

void TMainForm::ShowLoadMessage(TLoadCode code, const std::string& name) {
  const std::string text = LoadCodeMessage(code);
  if (text.empty()) return;
  // A file that could not be read is named on a line of its own: the
  // message may come long after the file was chosen (a drop, the command
  // line, a recent file).
  if (IsLoaded(code))
    Dialogs.Message(text, TitleWarning);
  else
    Dialogs.Message(text + "\n" + name, TitleLoadError);
}

// A check that runs longer than the pacer's delay shows the progress dialog.
// Returns false when its Cancel stopped the check; otherwise problem holds
// the check's message, or nothing for a consistent tape.
bool TMainForm::CheckLoaded(const TTape& tape, std::string& problem) {
  TProgressPacer pacer(CheckClock);
  const auto progress = [this, &pacer](double fraction) {
    const bool first = !pacer.Started();
    if (!pacer.Due()) return true;
    if (first) Dialogs.ShowProgress(TitleChecking);
    return Dialogs.StepProgress(fraction);
  };
  bool ended = true;
  try {
    ended = CheckConsistency(tape, Settings.Radix(), 1, progress);
  } catch (const EConvertError& error) {
    problem = error.what();
  }
  if (pacer.Started()) Dialogs.HideProgress();
  return ended;
}

// Open and Append check the tape they read before it becomes the window's,
// so that cancelling a long check leaves the window as it was.
TTapeAccept TMainForm::CheckBeforeTaking(bool& cancelled, std::string& problem) {
  return [this, &cancelled, &problem](const TTape& tape) {
    cancelled = !CheckLoaded(tape, problem);
    return !cancelled;
  };
}

// The partner of these commands is window.Partner; it is repainted when the
// compare view ends.
void TMainForm::ResetWindow(TTapeWindow& window, TTapeWindow&) {
  if (!AskSaveModified(window)) return;
  EmptyWindow(window);
}

void TMainForm::EmptyWindow(TTapeWindow& window) {
  window.Clear();
  ForgetHistory(window, true);
  if (&window == CurrentWindow) {
    CurrentBlock = 0;
    ShowEditorBlock(0);
  }
  TurnCompareViewOff();
}

void TMainForm::OpenInto(TTapeWindow& window, TTapeWindow&, const std::string& name) {
  if (!AskSaveModified(window)) return;
  bool cancelled = false;
  std::string problem;
  const TLoadCode code = window.LoadFile(name, CheckBeforeTaking(cancelled, problem));
  if (cancelled) return;
  ShowLoadMessage(code, name);
  if (code == TLoadCode::ReadError) {
    // The user has already answered the question about the previous tape.
    EmptyWindow(window);
    return;
  }
  if (IsLoaded(code)) ForgetHistory(window, !window.Modified);
  TurnCompareViewOff();
  if (&window == CurrentWindow) {
    CurrentBlock = 0;
    ShowEditorBlock(0);
  }
  if (IsLoaded(code)) {
    // However the file came (a dialog, a drop, the command line, the recent
    // list), the side's next dialog starts beside it.
    RememberRecent(name);
    window.LastFolder = std::filesystem::path(name).parent_path().string();
  }
  if (!problem.empty()) Dialogs.Message(problem, TitleConsistencyError);
}

void TMainForm::AppendInto(TTapeWindow& window, TTapeWindow& partner, int line, const std::string& name) {
  if (ChangeDepth == 0)
    return Change("Append file", {&window}, [&] { AppendInto(window, partner, line, name); });
  bool cancelled = false;
  std::string problem;
  const TLoadCode code = window.AppendFile(name, line, CheckBeforeTaking(cancelled, problem));
  if (cancelled) return;
  ShowLoadMessage(code, name);
  TurnCompareViewOff();
  if (&window == CurrentWindow) {
    window.CursorLine = -1;
    CurrentBlock = 0;
    ShowEditorBlock(0);
    Events().Repaint(window);
  }
  if (!problem.empty()) Dialogs.Message(problem, TitleConsistencyError);
}

void TMainForm::DropFiles(TTapeWindow& window, const std::vector<std::string>& files, bool shift, int line) {
  if (files.size() > 1) {
    Dialogs.Message("You can drop only one file at a time", ApplicationTitle);
    return;
  }
  if (files.empty()) return;
  if (!shift) {
    OpenInto(window, *window.Partner, files[0]);
  } else if (Settings.EditingUnlocked) {
    // A Shift drop appends, which the editing lock forbids like "Append
    // file..."; opening instead would replace a tape the user meant to keep.
    AppendInto(window, *window.Partner, line, files[0]);
  }
}
