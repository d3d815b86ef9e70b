/*
 * Answers the model's requests for dialogs with Qt windows. Messages, questions and file dialogs
 * are built afresh for each call, while the larger dialogs are made at first use, kept in
 * QPointers and run again. Both file dialogs go through RunFileDialog, which remembers the last
 * folder used. Paths cross this border as encoded bytes, and texts for display are read as UTF-8.
 */
#include "qt/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "qt/about_box.h"
#include "qt/progress_dialog.h"
#include "qt/sample_rate_dialog.h"

namespace qtui {

// A pair named Tapes with the pattern *.tzx becomes "Tapes (*.tzx *.TZX)". A pattern without
// letters, such as *.*, is the same in both cases and is listed once.
QStringList QtNameFilters(const std::string& filter) {
  QStringList filters;
  for (const auto& [name, patterns] : FilterPairs(filter)) {
    QStringList both;
    for (const std::string& pattern : patterns) {
      const QString text = QString::fromStdString(pattern);
      both << text.toLower();
      if (text.toUpper() != text.toLower()) both << text.toUpper();
    }
    filters << QString::fromStdString(name) + QStringLiteral(" (") + both.join(u' ') + u')';
  }
  return filters;
}

// The counterpart of QFile::decodeName, which turns the model's folder and file names back into
// QStrings below.
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString DisplayText(const std::string& text) { return QString::fromUtf8(text); }

void TQtDialogs::Message(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::NoIcon, DisplayText(title), DisplayText(text), QMessageBox::Ok, Parent);
  box.exec();
}

TAnswer TQtDialogs::Ask(const std::string& text, const std::string& title, TQuestion buttons) {
  const bool withCancel = buttons == TQuestion::YesNoCancel;
  QMessageBox box(QMessageBox::Question, DisplayText(title), DisplayText(text),
                  withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                             : QMessageBox::Yes | QMessageBox::No,
                  Parent);
  box.setDefaultButton(QMessageBox::Yes);
  // Escape gives the mildest answer on offer: Cancel if there is such a button, otherwise No. The
  // default branch below maps other results the same way, so a caller that asked for Yes or No
  // never gets Cancel.
  box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
  switch (box.exec()) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    default: return withCancel ? TAnswer::Cancel : TAnswer::No;
  }
}

namespace {

// A name typed without an extension gets the one of the filter chosen.
std::string SavedName(const QFileDialog& dialog, const std::string& filter, const std::string& chosen) {
  // Both names are cut at the first " (" before they are compared, so "Tapes (*.tzx *.TZX)" and
  // "Tapes" match. If two filters share that first part, the earlier one decides the extension; if
  // none matches, the name is returned as chosen.
  const auto pairs = FilterPairs(filter);
  // The filter is known by its display name: with the patterns hidden the
  // dialog may report the name alone.
  const QString selected = dialog.selectedNameFilter().section(QStringLiteral(" ("), 0, 0);
  for (size_t kind = 0; kind < pairs.size(); ++kind)
    if (QString::fromStdString(pairs[kind].first).section(QStringLiteral(" ("), 0, 0) == selected)
      return WithFilterExtension(chosen, pairs[kind].second);
  return chosen;
}

}  // namespace

std::optional<std::string> TQtDialogs::RunFileDialog(const TFileDialogOptions& options, bool save) {
  QFileDialog dialog(Parent);
  // Qt's own dialog: it honours the hidden filter patterns and the options
  // below the same way on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !options.FileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
  dialog.setSizeGripEnabled(options.Resizable);
  dialog.setNameFilters(QtNameFilters(options.Filter));
  // Qt itself adds this suffix to a name without one, before selectedFiles reports it.
  if (!options.DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(options.DefaultExt));
  const QString folder = QFile::decodeName(QByteArray::fromStdString(options.Folder));
  // The folder asked for wins if it still exists, then the folder of the last choice; with
  // neither, Qt's own starting folder stays.
  if (!folder.isEmpty() && QFileInfo(folder).isDir())
    dialog.setDirectory(folder);
  else if (!LastFolder.isEmpty())
    dialog.setDirectory(LastFolder);
  if (!options.Name.empty()) dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(options.Name)));
  // Repeats only when the user declines to replace a file; the same dialog then opens again, so
  // another name can be given.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    // Noted before the question about replacing, so the folder is remembered even if the answer is
    // No. Open and save dialogs share it.
    LastFolder = QFileInfo(chosen).absolutePath();
    if (!save) return PathBytes(chosen);
    const std::string named = SavedName(dialog, options.Filter, PathBytes(chosen));
    // The dialog asked about the name as typed; a file that the added
    // extension names is asked about here, or it would be replaced unasked.
    if (named != PathBytes(chosen) && options.OverwritePrompt &&
        QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(named)))) {
      const QString shown = QFileInfo(QFile::decodeName(QByteArray::fromStdString(named))).fileName();
      // No is the default button here, so a hasty Enter does not replace the file.
      if (QMessageBox::warning(Parent, dialog.windowTitle(),
                               QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(shown),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        continue;
    }
    return named;
  }
}

std::optional<std::string> TQtDialogs::OpenFile(const TFileDialogOptions& options) {
  return RunFileDialog(options, false);
}

std::optional<std::string> TQtDialogs::SaveFile(const TFileDialogOptions& options) {
  return RunFileDialog(options, true);
}

void TQtDialogs::ShowAbout() {
  if (About) About->exec();
}

void TQtDialogs::ShowHelp(const std::string& text) {
  if (!Help) Help = new THelpWindow(Parent);
  Help->Show(text);
}

// A dialog that Parent has already deleted reads as null here, and deleting null does nothing.
// Without a Parent no other owner would free them. They go in the destructor's body, while this
// object, to which some of them were given a reference, still exists.
TQtDialogs::~TQtDialogs() {
  delete RateDialog.data();
  delete Progress.data();
  delete DataWindow.data();
  delete ViewSelected.data();
  delete DeckDialog.data();
  delete Help.data();
}

// The kept window may have been built with an earlier dialog object, so Run is given the current
// one each time.
std::optional<int32_t> TQtDialogs::AskSampleRate(TSampleRateDlg& dialog) {
  if (!RateDialog) RateDialog = new TSampleRateDialog(dialog, *this, Parent);
  return RateDialog->Run(dialog);
}

// Start clears the cancel of an earlier run, so this must come before the first StepProgress of
// each piece of work.
void TQtDialogs::ShowProgress(const std::string& caption) {
  if (!Progress) Progress = new TProgressDialog(Parent);
  Progress->Start(QString::fromStdString(caption));
}

// True means go on; without a progress dialog there is nobody to cancel, so the work continues.
bool TQtDialogs::StepProgress(double fraction) { return !Progress || Progress->Step(fraction); }

void TQtDialogs::HideProgress() {
  if (Progress) Progress->Finish();
}

// The window's data is passed to Run at each call and not to the constructor, so one dialog serves
// any number of them.
bool TQtDialogs::ShowDataWindow(TDataW& window) {
  if (!DataWindow) DataWindow = new TDataWindowDialog(*this, Parent);
  return DataWindow->Run(window);
}

bool TQtDialogs::AskViewSelected(TViewSelDlg& dialog) {
  if (!ViewSelected) ViewSelected = new TViewSelectedDialog(*this, Parent);
  return ViewSelected->Run(dialog);
}

void TQtDialogs::ShowTapeDeck(TTapeDeck& deck) {
  if (!DeckDialog) DeckDialog = new TTapeDeckDialog(Parent, Parent);
  DeckDialog->Run(deck);
}

}  // namespace qtui
