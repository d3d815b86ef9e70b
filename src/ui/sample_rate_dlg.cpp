#include "ui/sample_rate_dlg.h"

#include <charconv>

#include "signal/wav.h"
#include "tape/errors.h"
#include "ui/titles.h"

namespace {

// The text as a decimal integer, whatever the display radix of the lists.
int64_t ParseDecimal(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

}  // namespace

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
  Rate = int32_t(rate);
  return true;
}
