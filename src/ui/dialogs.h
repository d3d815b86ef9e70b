// The one way out to the user: every message box, question and file dialog
// of the main window goes through TDialogs. The desktop program implements it
// with real dialogs; tests use a scripted one that records what was shown and
// returns prepared answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TDataW;
class TSampleRateDlg;
class TViewSelDlg;
class TTapeDeck;

// The answer to a question box.
enum class TAnswer { Yes, No, Cancel };

// Buttons of a question box.
enum class TQuestion { YesNo, YesNoCancel };

// What a file dialog shows and demands.
//
// Filter holds display name and pattern pairs separated by "|", e.g.
// "ZX Tape files (*.tzx)|*.TZX"; one pattern field may hold several patterns
// separated by ";". Patterns are matched without regard to case (a file
// named game.tzx matches *.TZX). FilterPairs() splits the string.
struct TFileDialogOptions {
  std::string Filter;
  bool HideReadOnly = true;      // no "open read-only" box
  bool PathMustExist = true;     // the folder typed must exist
  bool FileMustExist = false;    // open: the file must exist
  bool OverwritePrompt = false;  // save: ask before replacing a file
  bool Resizable = true;
  // Empty: a typed name is taken as typed, no extension is added.
  std::string DefaultExt;
  // Where the dialog starts: a folder (empty: where the last one ended) and
  // a file name in it (empty: none).
  std::string Folder;
  std::string Name;
};

// A name chosen in a save dialog with the extension of the filter chosen
// ("*.TZX" gives ".tzx") when its last part has none; a filter of any file
// ("*.*", "*") adds nothing.
std::string WithFilterExtension(const std::string& name, const std::vector<std::string>& patterns);

// The (display name, patterns) pairs of a filter string; the patterns of one
// pair are split at ";". A trailing name without patterns is dropped.
std::vector<std::pair<std::string, std::vector<std::string>>> FilterPairs(const std::string& filter);

// The open dialog of the tape file commands (Open..., Append file...).
TFileDialogOptions TapeOpenDialog();
// The save dialog of the tape file commands (Save as..., saving a nameless
// tape before it is replaced).
TFileDialogOptions TapeSaveDialog();
// The open dialog of "Data from file...": any file.
TFileDialogOptions BinaryOpenDialog();
// The open dialog of "CSW recording...".
TFileDialogOptions CswOpenDialog();
// The open dialog of "Import recording...".
TFileDialogOptions RecordingOpenDialog();
// The save dialog of "Play to WAV...".
TFileDialogOptions WavSaveDialog();

class TDialogs {
 public:
  virtual ~TDialogs() = default;

  // A modal message box with the text, the title and one OK button.
  virtual void Message(const std::string& text, const std::string& title) = 0;
  // A modal question box; closing it without a button counts as Cancel for
  // YesNoCancel and as No for YesNo.
  virtual TAnswer Ask(const std::string& text, const std::string& title, TQuestion buttons) = 0;
  // The open file dialog: the chosen file's full path, or nothing when cancelled.
  virtual std::optional<std::string> OpenFile(const TFileDialogOptions& options) = 0;
  // The save file dialog: the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> SaveFile(const TFileDialogOptions& options) = 0;
  // The about box, modal, until its OK button or Escape.
  virtual void ShowAbout() = 0;
  // The help window with the text (Markdown); it stays open beside the
  // main window.
  virtual void ShowHelp(const std::string& text) = 0;

  // The sample-rate dialog over its model, modal: after dialog.Open(), OK
  // runs dialog.OKClick(*this) and closes only when it accepts. The chosen
  // rate, or nothing when cancelled.
  virtual std::optional<int32_t> AskSampleRate(TSampleRateDlg& dialog) = 0;
  // The progress dialog of a rendering or a check: ShowProgress shows it
  // with the caption and its bar at 0 and lets pending window messages run; StepProgress sets the bar to
  // the share done (0..1), lets pending messages run, and returns false once
  // its Cancel was pressed; HideProgress hides it. While it shows, it alone
  // takes the user's input, so nothing changes the tape being worked on.
  virtual void ShowProgress(const std::string& caption) = 0;
  virtual bool StepProgress(double fraction) = 0;
  virtual void HideProgress() = 0;

  // The Data Window over its model, modal, as the model stands (the caller
  // has refreshed its view): true when it closed with "OK", false with
  // "Cancel" or Escape. The window's own boxes and file dialogs go through
  // this port too.
  virtual bool ShowDataWindow(TDataW& window) = 0;
  // The "View selected" dialog, modal: "OK" (or Enter) runs
  // dialog.OKClick(), shows its message and stays open when it refuses.
  // True when accepted (SkipFirst and SkipLast then hold the values), false
  // on "Cancel" or Escape.
  virtual bool AskViewSelected(TViewSelDlg& dialog) = 0;
  // The tape deck, modal, while it plays: runs deck.FormShow(), then
  // deck.Timer1Timer() every 50 ms while deck.TimerEnabled(), and
  // deck.Button1Click() on Cancel or Escape; returns once deck.Closed().
  virtual void ShowTapeDeck(TTapeDeck& deck) = 0;
};
