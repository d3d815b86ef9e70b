// A TDialogs for tests: records every box and dialog in the order shown, and
// answers questions and file dialogs from prepared queues. An unprepared
// question is answered Cancel and an unprepared file dialog is cancelled, so
// a test that forgot an answer changes nothing rather than guessing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal/tape_deck.h"
#include "support/fake_sound_output.h"
#include "ui/dialogs.h"
#include "ui/sample_rate_dlg.h"
#include "views/data_window.h"

struct TShown {
  // "message", "question", "open", "save", "about", "sample rate",
  // "progress" (shown), "progress hidden", "data window" (Text: the view
  // shown, Title: the radix panel), "view selected", "tape deck"
  std::string Kind;
  std::string Text;  // message or question text; the filter for file dialogs; the rate text
  std::string Title;
  bool operator==(const TShown&) const = default;
};

// Failed expectations show what was shown as text.
inline void PrintTo(const TShown& shown, std::ostream* out) {
  *out << shown.Kind << " \"" << shown.Text << "\" \"" << shown.Title << "\"";
}

class TScriptedDialogs : public TDialogs {
 public:
  std::vector<TShown> Shown;
  std::deque<TAnswer> Answers;
  std::deque<std::optional<std::string>> FileNames;  // nullopt = cancelled
  std::vector<TFileDialogOptions> FileDialogs;       // options of each file dialog shown
  // What the user types into the sample-rate dialog before each OK, until
  // one is accepted; nullopt (or running out) presses Cancel.
  std::deque<std::optional<std::string>> RateTexts;
  // The progress dialog's Cancel is pressed at this step (1 = the first).
  int CancelAtStep = 0;
  std::vector<double> ProgressSteps;  // every fraction the bar was set to
  bool ProgressShowing = false;
  // What the user does in each showing of the Data Window, in order: the
  // action edits the model as the widgets would and returns true for "OK".
  // Running out presses "Cancel".
  std::deque<std::function<bool(TDataW&)>> DataWindowActions;
  // What the user does in the "View selected" dialog: true when it ends
  // with an accepted OK. Empty presses Cancel.
  std::function<bool(TViewSelDlg&)> ViewSelectedAnswer;
  // The deck plays through Sound, which plays 50 ms between ticks; its
  // Cancel is pressed before this tick (0 = at once; -1 never).
  TFakeSoundOutput Sound;
  int CancelDeckAtTick = -1;
  // The deck window fails (throws) at this tick; -1 never.
  int FailDeckAtTick = -1;
  int DeckTicks = 0;  // ticks of the last deck shown

  void Message(const std::string& text, const std::string& title) override {
    Shown.push_back({"message", text, title});
  }
  TAnswer Ask(const std::string& text, const std::string& title, TQuestion) override {
    Shown.push_back({"question", text, title});
    return Take(Answers, TAnswer::Cancel);
  }
  std::optional<std::string> OpenFile(const TFileDialogOptions& options) override {
    Shown.push_back({"open", options.Filter, ""});
    FileDialogs.push_back(options);
    return Take(FileNames, std::optional<std::string>());
  }
  std::optional<std::string> SaveFile(const TFileDialogOptions& options) override {
    Shown.push_back({"save", options.Filter, ""});
    FileDialogs.push_back(options);
    return Take(FileNames, std::optional<std::string>());
  }
  void ShowAbout() override { Shown.push_back({"about", "", ""}); }
  void ShowHelp(const std::string& text) override { Shown.push_back({"help", text, ""}); }
  std::optional<int32_t> AskSampleRate(TSampleRateDlg& dialog) override {
    dialog.Open();
    Shown.push_back({"sample rate", dialog.ComboBox1.Text, ""});
    for (;;) {
      const std::optional<std::string> text = Take(RateTexts, std::optional<std::string>());
      if (!text) return std::nullopt;
      dialog.ComboBox1.Text = *text;
      if (dialog.OKClick(*this)) return dialog.Rate;
    }
  }
  void ShowProgress(const std::string& caption) override {
    Shown.push_back({"progress", "", caption});
    ProgressShowing = true;
  }
  bool StepProgress(double fraction) override {
    ProgressSteps.push_back(fraction);
    return int(ProgressSteps.size()) != CancelAtStep;
  }
  void HideProgress() override {
    Shown.push_back({"progress hidden", "", ""});
    ProgressShowing = false;
  }

  bool ShowDataWindow(TDataW& window) override {
    const TDataList& views = window.ViewList;
    const bool inList = views.ItemIndex >= 0 && views.ItemIndex < int(views.Items.size());
    Shown.push_back(
        {"data window", inList ? views.Items[size_t(views.ItemIndex)] : "", window.StatusPanel.Text});
    const std::function<bool(TDataW&)> action = Take(DataWindowActions, std::function<bool(TDataW&)>());
    return action && action(window);
  }
  bool AskViewSelected(TViewSelDlg& dialog) override {
    Shown.push_back({"view selected", "", ""});
    return ViewSelectedAnswer && ViewSelectedAnswer(dialog);
  }
  void ShowTapeDeck(TTapeDeck& deck) override {
    Shown.push_back({"tape deck", "", ""});
    DeckTicks = 0;
    if (!deck.FormShow()) return;
    while (!deck.Closed()) {
      if (DeckTicks == CancelDeckAtTick) {
        deck.Button1Click();
        break;
      }
      if (DeckTicks == FailDeckAtTick) throw std::runtime_error("the deck window failed");
      Sound.Advance(2205);
      deck.Timer1Timer();
      ++DeckTicks;
    }
  }

  // The messages shown (message boxes only), as (text, title).
  std::vector<TShown> Messages() const {
    std::vector<TShown> messages;
    for (const TShown& shown : Shown)
      if (shown.Kind == "message") messages.push_back(shown);
    return messages;
  }

 private:
  template <class T>
  static T Take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};
