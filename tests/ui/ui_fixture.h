// A main window with scripted dialogs, recorded widget events, the settings
// at their start values, and a folder for tape files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "support/tape_builder.h"
#include "tape/auxproc.h"
#include "tape/settings.h"
#include "ui/main_form.h"

// What the model told the widgets.
struct TRecordedEvents : TMainFormEvents {
  std::vector<int> ShownBlocks;  // ShowBlock arguments, in order
  int PanelChanges = 0;          // PanelChanged calls
  bool TimerOn = false;
  int TimerSwitches = 0;
  bool Captured = false;
  bool CopyCursor = false;
  int LinesRebuilt = 0;

  void ShowBlock(int block) override { ShownBlocks.push_back(block); }
  void PanelChanged() override { ++PanelChanges; }
  void AutoScrollTimer(bool on) override {
    TimerOn = on;
    ++TimerSwitches;
  }
  void MouseCapture(TTapeWindow&, bool on) override { Captured = on; }
  void DragCursor(bool copy) override { CopyCursor = copy; }
  void LinesChanged(TTapeWindow&) override { ++LinesRebuilt; }
};

// A tape window's visible state, to show that a command left it alone.
struct TWindowState {
  std::vector<uint8_t> Image;
  std::vector<std::string> Descriptions;
  std::vector<int32_t> Lines;
  std::string FileName, Label;
  bool Modified, IsNew, Red;
  bool operator==(const TWindowState&) const = default;
};

inline TWindowState StateOf(const TTapeWindow& w) {
  return {w.Tape.Image,  w.Descriptions, w.LineBlocks, w.FileName,
          w.LabelText(), w.Modified,     w.IsNew,      w.LabelRed()};
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() { form.Deck.UseOutput(&dialogs.Sound); }

  // Writes the builder's tape to a file of that name in the folder.
  std::string Save(const std::string& name, const TapeBuilder& builder) {
    const std::string path = Dir.Path(name);
    builder.Save(path);
    return path;
  }
  // Opens the builder's tape into the window as the Open command does.
  void Open(TTapeWindow& window, const TapeBuilder& builder, const std::string& name = "tape.tzx") {
    form.OpenInto(window, *window.Partner, Save(name, builder));
  }
  // The block number shown by each line.
  static std::vector<int> Lines(const TTapeWindow& window) {
    return std::vector<int>(window.LineBlocks.begin(), window.LineBlocks.end());
  }
  // Pause blocks of 1, 2, ... count ms: block b is tagged b (see Tags).
  static TapeBuilder Pauses(int count) {
    TapeBuilder builder;
    for (int i = 1; i <= count; ++i) builder.Pause(static_cast<uint16_t>(i));
    return builder;
  }
  // Each block of the tape in order: a Pause block's pause, any other block
  // its ID negated. After an edit of Pauses(n) this is the order of blocks.
  static std::vector<int> Tags(const TTape& tape) {
    std::vector<int> tags;
    for (int b = 1; b <= tape.LastBlock; ++b) {
      const int id = tape.BlockId(b);
      tags.push_back(id == 0x20 ? tape.Body(b)[0] | tape.Body(b)[1] << 8 : -id);
    }
    return tags;
  }
  // The marked blocks of a window's tape.
  static std::vector<int> MarkedBlocks(const TTapeWindow& window) {
    std::vector<int> marked;
    for (int b = 1; b <= window.Tape.LastBlock; ++b)
      if (window.Marked(b)) marked.push_back(b);
    return marked;
  }

  TempDir Dir;
  TScriptedDialogs dialogs;
  TRecordedEvents events;
  TMainForm form{dialogs, &events};
};
