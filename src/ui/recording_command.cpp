// Left/Right > "Import recording...": a recording of a cassette decoded
// into blocks added to the end of a side's tape, with the progress dialog
// while it decodes and the report afterwards.
#include "recording/recording.h"
#include "recording/report.h"
#include "signal/csw.h"
#include "tape/errors.h"
#include "tape/growth.h"
#include "ui/main_form.h"
#include "ui/progress_shown.h"
#include "ui/titles.h"

bool TMainForm::ImportRecording(TTapeWindow& window) {
  if (ChangeDepth == 0)
    return ChangeWith<bool>("Import recording", {&window}, [&] { return ImportRecording(window); });
  const auto name = Dialogs.OpenFile(RecordingOpenDialog());
  if (!name) return false;
  TDecodedRecording decoded;
  try {
    const TProgressShown shown(Dialogs, TitleDecoding);
    decoded = DecodeRecording(*name, {}, [this](double fraction) { return Dialogs.StepProgress(fraction); });
    // The blocks go in whole or not at all.
    CheckGrowth(window.Tape, int64_t(decoded.Tape.Image.size()));
  } catch (const ERecordingCancelled&) {
    return false;
  } catch (const ECSWError& error) {
    Dialogs.Message(error.what(), TitleCswError);
    return false;
  } catch (const std::runtime_error& error) {
    // ERecordingError, ECswFileError, ETapeTooLarge: finished messages.
    Dialogs.Message(error.what(), TitleLoadError);
    return false;
  }
  for (int i = 1; i <= decoded.Tape.LastBlock; ++i) {
    window.Tape.InsertBlocksFrom(decoded.Tape, i, 1, 0);
    window.AddLastBlock();
  }
  if (decoded.Tape.LastBlock > 0) window.SetModified(true);
  std::string report;
  for (const std::string& line : RecordingReport(decoded)) report += line + "\n";
  Dialogs.Message(report, TitleRecordingReport);
  return decoded.Tape.LastBlock > 0;
}
