// The sample-rate dialog without widgets: an editable combo box of common
// rates and the rule that OK applies to its text, and the signal's shape
// (Invert polarity, Volume, Speed, each control kept within its range). The
// accepted rate is kept for the run and is the text the dialog shows the
// next time.
//
// To be used as follows: Open() before the dialog shows, ComboBox1.Text
// follows what the user types or picks, OKClick() when OK (or Enter) is
// pressed; the dialog closes only when it returns true, and Rate then holds
// the chosen rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "signal/signal_shape.h"
#include "ui/dialogs.h"

struct TComboBoxState {
  std::vector<std::string> Items;
  std::string Text;
};

class TSampleRateDlg {
 public:
  TSampleRateDlg();

  TComboBoxState ComboBox1;
  int32_t Rate = 44100;  // the last accepted rate
  TSignalShape Shape;    // what the shape's controls show

  // The dialog is about to show: the text is the last accepted rate.
  void Open();
  // OK: true when the text is a decimal rate in 5000..3500000 (Rate takes
  // it); otherwise the reason is shown through dialogs ("Convert error" or
  // "Range check error") and the dialog stays open.
  bool OKClick(TDialogs& dialogs);
};
