// A TDialogs for benchmarks: nothing waits for a user. Questions are answered
// No and file dialogs are cancelled.
#pragma once

#include "ui/dialogs.h"

class TSilentDialogs : public TDialogs {
 public:
  void Message(const std::string&, const std::string&) override {}
  TAnswer Ask(const std::string&, const std::string&, TQuestion) override { return TAnswer::No; }
  std::optional<std::string> OpenFile(const TFileDialogOptions&) override { return {}; }
  std::optional<std::string> SaveFile(const TFileDialogOptions&) override { return {}; }
  void ShowAbout() override {}
};
