// "Play to WAV...": the dialogs around rendering a tape into a WAV file.
#include <fstream>

#include "signal/wav.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"
#include "tape/settings.h"
#include "ui/main_form.h"
#include "ui/progress_shown.h"
#include "ui/titles.h"

void TMainForm::PlaytoWAVClick(TTapeWindow& window) {
  SampleRateDlg.Shape = DeckSettings.Shape;
  const auto rate = Dialogs.AskSampleRate(SampleRateDlg);
  if (!rate) return;
  // The shape is kept once the rate dialog is accepted, even if the file choice is then cancelled.
  DeckSettings.Shape = SampleRateDlg.Shape;
  const auto name = ChooseFile(window, WavSaveDialog(), true);
  if (!name) return;
  std::ofstream out(*name, std::ios::binary | std::ios::trunc);
  if (!out) {
    Dialogs.Message("Cannot create file " + *name, TitleIoError);
    return;
  }
  // Declared outside the try block, so it still exists while the handlers below show their
  // messages.
  const TProgressShown progress(Dialogs, TitleSaving);
  try {
    RenderWav(window.Tape, FileOptions(*rate, Settings, DeckSettings.Shape), out, *name,
              [this](double fraction) { return Dialogs.StepProgress(fraction); });
    // Closing flushes what is still buffered, so a late write failure shows in the stream's state;
    // the throw then reaches the first handler below, like an EInOutError from rendering.
    out.close();
    if (!out) throw EInOutError("Error writing the file " + *name);
  } catch (const EInOutError& error) {
    Dialogs.Message(error.what(), TitleIoError);
  } catch (const EConvertError& error) {
    Dialogs.Message(error.what(), TitleConsistencyError);
  } catch (const ECSWError& error) {
    Dialogs.Message(error.what(), TitleCswError);
  }
}
