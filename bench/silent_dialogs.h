// A TDialogs for benchmarks: nothing waits for a user. Questions are answered
// No; file, sample-rate, Data Window and "View selected" dialogs are
// cancelled; progress goes on.
#pragma once

#include "ui/dialogs.h"

class TSilentDialogs : public TDialogs {
 public:
  void Message(const std::string&, const std::string&) override {}
  TAnswer Ask(const std::string&, const std::string&, TQuestion) override { return TAnswer::No; }
  std::optional<std::string> OpenFile(const TFileDialogOptions&) override { return {}; }
  std::optional<std::string> SaveFile(const TFileDialogOptions&) override { return {}; }
  void ShowAbout() override {}
  void ShowHelp(const std::string&) override {}
  std::optional<int32_t> AskSampleRate(TSampleRateDlg&) override { return {}; }
  void ShowProgress(const std::string&) override {}
  bool StepProgress(double) override { return true; }
  void HideProgress() override {}
  bool ShowDataWindow(TDataW&) override { return false; }
  bool AskViewSelected(TViewSelDlg&) override { return false; }
  // No deck window: the command that shows it ends the playing.
  void ShowTapeDeck(TTapeDeck&) override {}
};
