// The five status-bar panels and the program-wide settings they switch.
#include "tape/auxproc.h"
#include "tape/settings.h"
#include "ui/main_form.h"

namespace {

constexpr const char* BlockCompareTexts[] = {"Block compare: data only", "Block compare: data+timings",
                                             "Block compare: data+timings+pauses"};
constexpr const char* TapeCompareTexts[] = {"Tape compare: datablocks only", "Tape compare: ignore metadata",
                                            "Tape compare: all blocks"};

}  // namespace

std::string TMainForm::PanelText(int panel) const {
  switch (panel) {
    case 0: return Settings.ShowHex ? "Hex" : "Dec";
    case 1: return BlockCompareTexts[Settings.BlockCompareMode];
    case 2: return TapeCompareTexts[Settings.TapeCompareMode];
    case 4: return Settings.MicEmulation ? "MIC emulation" : "square wave";
    default: return "";
  }
}

void TMainForm::StatusBarClick(int panel) {
  switch (panel) {
    case 0: Settings.ShowHex = !Settings.ShowHex; break;
    case 1:
      Settings.BlockCompareMode = (Settings.BlockCompareMode + 1) % 3;
      if (Settings.BlockCompareMode == 0) Settings.TapeCompareMode = 0;
      CompareView = false;
      break;
    case 2:
      Settings.TapeCompareMode = (Settings.TapeCompareMode + 1) % 3;
      if (Settings.TapeCompareMode == 1 && Settings.BlockCompareMode == 0) Settings.BlockCompareMode = 1;
      CompareView = false;
      break;
    case 3:
      Settings.EditingUnlocked = !Settings.EditingUnlocked;
      Events().MenusChanged();
      break;
    case 4: Settings.MicEmulation = !Settings.MicEmulation; break;
    default: return;
  }
  Events().StatusBarChanged();
  // Numbers in the lines and the panel follow the radix, and the colours the
  // compare view. The panel shows the stored values again, so there is
  // nothing left to commit or revert.
  LeftWindow.Redescribe(true);
  RightWindow.Redescribe(true);
  ShowEditorBlock(CurrentBlock);
}
