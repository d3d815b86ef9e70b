// The trainer editor's commands that read POKE lines: the panel raises what
// does not read, and the form shows it, since only the form has the dialogs.
#include "tape/errors.h"
#include "ui/main_form.h"
#include "ui/titles.h"

namespace {

template <typename Command>
void ShowingInputError(TDialogs& dialogs, Command command) {
  try {
    command();
  } catch (const EConvertError& error) {
    dialogs.Message(error.what(), TitleInputError);
  }
}

}  // namespace

void TMainForm::TrainerChangeClick() {
  ShowingInputError(Dialogs, [this] { Panel.Button7Click(); });
}

void TMainForm::TrainerInsertClick() {
  ShowingInputError(Dialogs, [this] { Panel.Button8Click(); });
}
