// The desktop program's dialogs: message boxes with the program's titles and
// buttons, the open and save file dialogs with their filter strings, and the
// about box; the sample-rate and progress dialogs of "Play to WAV..."; the
// Data Window and the "View selected" dialog; the tape deck of live playback.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "qt/data_window_dialog.h"
#include "qt/help_window.h"
#include "qt/progress_dialog.h"
#include "qt/sample_rate_dialog.h"
#include "qt/tape_deck_dialog.h"
#include "qt/view_selected_dialog.h"
#include "ui/dialogs.h"

class QWidget;

namespace qtui {

class TAboutBox;

// Qt name filters for a filter string of "name|patterns|name|patterns" pairs.
// Each pattern is given in both cases, so that *.TZX also finds game.tzx on a
// file system that tells cases apart; the dialog shows only the names.
QStringList QtNameFilters(const std::string& filter);

// A path the user chose, as the bytes the file functions take.
std::string PathBytes(const QString& path);
// A path or message from the core, for display.
QString DisplayText(const std::string& text);

class TQtDialogs : public TDialogs {
 public:
  // Dialogs open over parent; about is the program's one about box.
  TQtDialogs(QWidget* parent, TAboutBox* about) : Parent(parent), About(about) {}
  ~TQtDialogs() override;
  TQtDialogs(const TQtDialogs&) = delete;
  TQtDialogs& operator=(const TQtDialogs&) = delete;

  void Message(const std::string& text, const std::string& title) override;
  TAnswer Ask(const std::string& text, const std::string& title, TQuestion buttons) override;
  std::optional<std::string> OpenFile(const TFileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const TFileDialogOptions& options) override;
  void ShowAbout() override;
  void ShowHelp(const std::string& text) override;
  std::optional<int32_t> AskSampleRate(TSampleRateDlg& dialog) override;
  void ShowProgress(const std::string& caption) override;
  bool StepProgress(double fraction) override;
  void HideProgress() override;
  bool ShowDataWindow(TDataW& window) override;
  bool AskViewSelected(TViewSelDlg& dialog) override;
  void ShowTapeDeck(TTapeDeck& deck) override;

  // The dialogs, made at their first use and reused (null before).
  TSampleRateDialog* SampleRateDialog() const { return RateDialog; }
  TProgressDialog* ProgressDialog() const { return Progress; }
  TDataWindowDialog* DataWindowDialog() const { return DataWindow; }
  TViewSelectedDialog* ViewSelectedDialog() const { return ViewSelected; }
  TTapeDeckDialog* TapeDeckDialog() const { return DeckDialog; }
  THelpWindow* HelpWindow() const { return Help; }

 private:
  std::optional<std::string> RunFileDialog(const TFileDialogOptions& options, bool save);

  QWidget* Parent;
  TAboutBox* About;
  QString LastFolder;  // the next file dialog starts where the last one ended
  // Children of Parent when there is one, which may delete them first.
  QPointer<TSampleRateDialog> RateDialog;
  QPointer<TProgressDialog> Progress;
  QPointer<TDataWindowDialog> DataWindow;
  QPointer<TViewSelectedDialog> ViewSelected;
  QPointer<TTapeDeckDialog> DeckDialog;
  QPointer<THelpWindow> Help;
};

}  // namespace qtui
