// The progress dialog shown for as long as an object of this lives, so that
// it is hidden however the work under it ends.
#pragma once

#include <string>

#include "ui/dialogs.h"

class TProgressShown {
 public:
  TProgressShown(TDialogs& dialogs, const std::string& caption) : Dialogs(dialogs) {
    Dialogs.ShowProgress(caption);
  }
  ~TProgressShown() { Dialogs.HideProgress(); }
  TProgressShown(const TProgressShown&) = delete;
  TProgressShown& operator=(const TProgressShown&) = delete;

 private:
  TDialogs& Dialogs;
};
