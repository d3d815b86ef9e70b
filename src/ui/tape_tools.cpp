// The analysis commands of the main window: comparing the two tapes, finding
// the matches of a block, checking a tape's structure, reporting its versions
// and length. The marks they leave in the lines' looks colour the lines
// while the compare view is on.
#include "tape/auxproc.h"
#include "tape/compare.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/tape_info.h"
#include "ui/main_form.h"
#include "ui/titles.h"

void TMainForm::ComparetapesClick() {
  const bool equal = CompareWith(LeftTape, LeftWindow.Looks, RightTape, RightWindow.Looks, Settings);
  CompareView = true;
  Events().Repaint(LeftWindow);
  Events().Repaint(RightWindow);
  Dialogs.Message(CompareMessage(equal, Settings), TitleComparingTapes);
}

void TMainForm::Findmatch1Click() {
  // The block searched for is marked when either tape holds a match, so the
  // second search must not clear what the first one set.
  TBlockLooks& looks = CurrentWindow->Looks;
  const int inLeft = FindMatches(*CurrentTape, looks, CurrentBlock, LeftTape, LeftWindow.Looks, true,
                                 Settings.BlockCompareMode);
  const int inRight = FindMatches(*CurrentTape, looks, CurrentBlock, RightTape, RightWindow.Looks, false,
                                  Settings.BlockCompareMode);
  CompareView = true;
  Events().Repaint(LeftWindow);
  Events().Repaint(RightWindow);
  const int found = inLeft + inRight;
  // One match is a match: the count reads as a sentence.
  const std::string counted =
      "Found " + Settings.Radix().NumText(found) + (found == 1 ? " match" : " matches");
  Dialogs.Message(found < 1 ? "No matches found" : counted, TitleMatching);
}

void TMainForm::CheckconsistencyClick(TTapeWindow& window) {
  try {
    CheckConsistency(window.Tape, Settings.Radix(), 1);
  } catch (const EConvertError& error) {
    Dialogs.Message(error.what(), TitleConsistencyError);
    return;
  }
  Dialogs.Message("The tape is OK", TitleConsistencyCheck);
}

void TMainForm::TapeinfoClick(TTapeWindow& window) {
  Dialogs.Message(TapeInfoText(window.Tape, Settings.Radix()),
                  window.SideMenu == TMenu::Left ? TitleLeftTapeInfo : TitleRightTapeInfo);
}
