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
    case 0: return ShowHex ? "Hex" : "Dec";
    case 1: return BlockCompareTexts[BlockCompareMode];
    case 2: return TapeCompareTexts[TapeCompareMode];
    case 4: return MicEmulation ? "MIC emulation" : "square wave";
    default: return "";
  }
}

void TMainForm::StatusBarClick(int panel) {
  switch (panel) {
    case 0: ShowHex = !ShowHex; break;
    case 1:
      BlockCompareMode = (BlockCompareMode + 1) % 3;
      if (BlockCompareMode == 0) TapeCompareMode = 0;
      CompareView = false;
      break;
    case 2:
      TapeCompareMode = (TapeCompareMode + 1) % 3;
      if (TapeCompareMode == 1 && BlockCompareMode == 0) BlockCompareMode = 1;
      CompareView = false;
      break;
    case 3:
      EditingUnlocked = !EditingUnlocked;
      Events().MenusChanged();
      break;
    case 4: MicEmulation = !MicEmulation; break;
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
