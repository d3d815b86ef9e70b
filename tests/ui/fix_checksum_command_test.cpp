// Block > "Fix checksum" in the window: the blocks it acts on (the selection,
// else the cursor line with what a collapsed line hides), its report, the
// lines shown anew, and the editing lock.
#include "script/checksum.h"
#include "ui/titles.h"
#include "ui_fixture.h"

namespace {

const Bytes FixCommandBadData = {0xFF, 1, 2, 3, 1};  // XORs to 1

// The blocks of the window's tape whose checksum passes.
std::vector<int> FixCommandPassing(TMainForm& form, const TTapeWindow& window) {
  std::vector<int> passing;
  for (int b = 1; b <= window.Tape.LastBlock; ++b)
    if (window.Tape.BlockId(b) == 0x10 && CheckBlockChecksum(form.Machine, window.Tape, b).Passed)
      passing.push_back(b);
  return passing;
}

}  // namespace

TEST_F(UiTest, FixChecksumActsOnTheSelectionElseOnTheCursorLine) {
  TapeBuilder tape;
  tape.Standard(0, FixCommandBadData).Standard(0, FixCommandBadData).Standard(0, FixCommandBadData);
  tape.Group("g").Standard(0, FixCommandBadData).GroupEnd();  // blocks 4 to 6
  TTapeWindow& w = form.LeftWindow;
  struct TCase {
    const char* what;
    std::vector<int> selected;
    int cursorLine;
    bool collapsed;
    std::vector<int> passing;
    const char* report;
  } cases[] = {
      {"the selection, not the cursor line", {1, 3}, 1, false, {1, 3}, "Fixed the checksum of 2 blocks"},
      {"the cursor line", {}, 1, false, {2}, "Fixed the checksum of 1 block"},
      {"a collapsed line", {}, 3, true, {5}, "Fixed the checksum of 1 block"},
      {"a line without a failing checksum", {}, 3, false, {}, "No checksum to fix"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (w.Modified) dialogs.Answers.push_back(TAnswer::No);  // the last case's changes go
    Open(w, tape);
    if (c.collapsed) w.Look(4).Flags |= bfCollapsed;
    w.RefreshLines(false);
    for (int b : c.selected) w.Look(b).Flags |= bfSelected;
    form.SelectLine(w, c.cursorLine);
    const TWindowState before = StateOf(w);
    dialogs.Shown.clear();
    form.MenuClick(TMenu::Block, TCommand::FixChecksum);
    EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", c.report, TitleFixChecksum}}));
    EXPECT_EQ(FixCommandPassing(form, w), c.passing);
    if (c.passing.empty()) {
      EXPECT_EQ(StateOf(w), before);
      continue;
    }
    EXPECT_TRUE(w.Modified);
    // The lines show the checksums that pass now.
    for (int b : c.passing) EXPECT_EQ(w.Looks[size_t(b)].Color, 0u) << "block " << b;
  }

  form.Settings.EditingUnlocked = false;
  EXPECT_FALSE(form.MenuEnabled(TMenu::Block, TCommand::FixChecksum));
  form.SelectLine(w, 0);
  form.PopupMenuOpening();
  EXPECT_FALSE(form.MenuEnabled(TMenu::Popup, TCommand::FixChecksum));
  form.Settings.EditingUnlocked = true;
  EXPECT_TRUE(form.MenuEnabled(TMenu::Popup, TCommand::FixChecksum));
}
