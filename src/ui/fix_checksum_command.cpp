// Block > "Fix checksum": the failing XOR checksums of the selected blocks
// (or of the cursor line) made right, as one undoable step.
#include <vector>

#include "script/fix_checksum.h"
#include "ui/main_form.h"
#include "ui/titles.h"

void TMainForm::FixChecksumCommand() {
  if (ChangeDepth == 0) return Change("Fix checksum", {CurrentWindow}, [&] { FixChecksumCommand(); });
  if (!Settings.EditingUnlocked) return;
  TTapeWindow& window = *CurrentWindow;
  TTape& tape = window.Tape;
  std::vector<int> blocks;
  for (int b = 1; b <= tape.LastBlock; ++b)
    if (window.Marked(b)) blocks.push_back(b);
  // Without a selection the cursor line is meant, with every block a
  // collapsed group hides under it.
  if (blocks.empty() && CurrentBlock >= 1 && CurrentBlock <= tape.LastBlock)
    for (int b = CurrentBlock; b < CurrentBlock + window.LineSpanOf(CurrentBlock); ++b) blocks.push_back(b);
  if (blocks.empty()) return;
  const int fixed = FixXorChecksums(tape, blocks);
  if (fixed > 0) {
    TurnCompareViewOff();
    window.Redescribe(true);
    window.SetModified(true);
    CurrentBlock = CurrentWindow->CursorBlock();
    ShowEditorBlock(CurrentBlock);
  }
  Dialogs.Message(FixedChecksumsText(fixed), TitleFixChecksum);
}
