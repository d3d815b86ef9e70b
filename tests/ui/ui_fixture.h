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
  std::vector<int> ShownBlocks;      // ShowBlock arguments, in order
  std::vector<bool> CommitEnabling;  // EnableCommit arguments
  std::vector<bool> RevertEnabling;  // EnableRevert arguments
  bool TimerOn = false;
  int TimerSwitches = 0;
  bool Captured = false;
  bool CopyCursor = false;
  int LinesRebuilt = 0;

  void ShowBlock(int block) override { ShownBlocks.push_back(block); }
  void EnableCommit(bool on) override { CommitEnabling.push_back(on); }
  void EnableRevert(bool on) override { RevertEnabling.push_back(on); }
  void AutoScrollTimer(bool on) override {
    TimerOn = on;
    ++TimerSwitches;
  }
  void MouseCapture(TTapeWindow&, bool on) override { Captured = on; }
  void DragCursor(bool copy) override { CopyCursor = copy; }
  void LinesChanged(TTapeWindow&) override { ++LinesRebuilt; }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    ShowHex = false;
    BlockCompareMode = 0;
    TapeCompareMode = 0;
    EditingUnlocked = true;
    MicEmulation = true;
  }
  ~UiTest() override {
    ShowHex = false;
    BlockCompareMode = 0;
    TapeCompareMode = 0;
    EditingUnlocked = true;
    MicEmulation = true;
  }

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
