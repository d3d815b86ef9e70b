/*
 * Turns the combo box text into a sample rate in two stages, parsing then range check; a failure
 * in either shows its own message and leaves the previous Rate standing.
 */
#include "ui/sample_rate_dlg.h"

#include "signal/wav.h"
#include "tape/auxproc.h"
#include "tape/errors.h"
#include "ui/titles.h"

TSampleRateDlg::TSampleRateDlg() {
  ComboBox1.Items = {"192000", "96000", "88200", "64000", "48000", "45454", "44100",
                     "32000",  "22050", "16000", "11025", "8000",  "6000"};
  ComboBox1.Text = std::to_string(Rate);
}

void TSampleRateDlg::Open() { ComboBox1.Text = std::to_string(Rate); }

bool TSampleRateDlg::OKClick(TDialogs& dialogs) {
  int64_t rate = 0;
  try {
    rate = ParseDecimal(ComboBox1.Text);
  } catch (const EConvertError& error) {
    dialogs.Message(error.what(), TitleConvertError);
    return false;
  }
  try {
    CheckSampleRate(rate);
  } catch (const EConvertError& error) {
    dialogs.Message(error.what(), TitleRangeCheckError);
    return false;
  }
  // Narrowing loses nothing here, because the range check has already passed.
  Rate = int32_t(rate);
  return true;
}
