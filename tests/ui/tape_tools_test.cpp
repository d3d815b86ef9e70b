// The tape tools of the main window: Compare tapes, Find match and Check
// consistency, chosen from the menus as the user chooses them.
#include "support/expect_throw_msg.h"
#include "tape/compare.h"
#include "tape/describe.h"
#include "ui/titles.h"
#include "ui_fixture.h"

namespace {

// Data blocks whose checksums hold.
const Bytes Header{0x00, 1, 2, 3};
const Bytes Data{0xFF, 1, 0xFE};
const Bytes Other{0xFF, 9, 0xF6};

std::vector<uint32_t> Marks(TTapeWindow& window) {
  std::vector<uint32_t> marks;
  for (int i = 1; i <= window.Tape.LastBlock; ++i) marks.push_back(CompareMark(window.Look(i)));
  return marks;
}

}  // namespace

TEST_F(UiTest, CompareTapesReportsByTheModesAndColoursTheLines) {
  const TapeBuilder tape = TapeBuilder().Text("Side A").Standard(1000, Header).Standard(1000, Data);
  Open(form.LeftWindow, tape, "left.tzx");
  Open(form.RightWindow, tape, "right.tzx");
  form.Settings.BlockCompareMode = 2;
  form.Settings.TapeCompareMode = 2;
  form.MenuClick(TMenu::Right, TCommand::CompareTapes);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "The tapes are identical", "Comparing tapes"}}));
  EXPECT_TRUE(form.CompareView);
  EXPECT_EQ(Marks(form.LeftWindow), (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(Marks(form.RightWindow), (std::vector<uint32_t>{0, 0, 0}));

  // One pause changed: the block comparison decides.
  Open(form.RightWindow, TapeBuilder().Text("Side A").Standard(1000, Header).Standard(500, Data),
       "right.tzx");
  struct TCase {
    int BlockMode, TapeMode;
    const char* Report;
    uint32_t Line2Colour;  // of the block whose pause differs, in the right window
  };
  const TCase cases[] = {
      {2, 2, "The tapes differ", clPurple},
      {1, 2, "The tapes are equal", clBlack},
      {2, 0, "Data of the tapes are different", clPurple},
      {0, 0, "Data of the tapes are the same", clBlack},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Report);
    dialogs.Shown.clear();
    form.Settings.BlockCompareMode = c.BlockMode;
    form.Settings.TapeCompareMode = c.TapeMode;
    form.MenuClick(TMenu::Left, TCommand::CompareTapes);
    EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", c.Report, TitleComparingTapes}}));
    EXPECT_EQ(form.LineLook(form.RightWindow, 2).TextColor, c.Line2Colour);
  }

  // Tapes that differ only in their texts have the same data; the texts
  // were left out and show silver.
  Open(form.RightWindow, TapeBuilder().Text("Side B").Standard(1000, Header).Standard(1000, Data),
       "right.tzx");
  dialogs.Shown.clear();
  form.Settings.BlockCompareMode = 0;
  form.Settings.TapeCompareMode = 0;
  form.MenuClick(TMenu::Left, TCommand::CompareTapes);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Data of the tapes are the same", "Comparing tapes"}}));
  EXPECT_EQ(form.LineLook(form.LeftWindow, 0).TextColor, clSilver);
  EXPECT_EQ(form.LineLook(form.RightWindow, 0).TextColor, clSilver);
  // A compare mode switched on the status bar ends the compare view.
  form.StatusBarClick(1);
  EXPECT_FALSE(form.CompareView);
  EXPECT_EQ(form.LineLook(form.LeftWindow, 0).TextColor, clBlue);
}

TEST_F(UiTest, FindMatchCountsTheMatchesOfTheCursorBlockInBothTapes) {
  Open(form.LeftWindow,
       TapeBuilder().Standard(1000, Header).Standard(1000, Data).Text("t").Standard(9, Data));
  Open(form.RightWindow, TapeBuilder().Standard(1000, Other).Turbo(Data).Text("t"));

  form.SelectLine(form.LeftWindow, 1);
  form.MenuClick(TMenu::Block, TCommand::FindMatch);
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", "Found 2 matches", "Matching"}}));
  EXPECT_TRUE(form.CompareView);
  EXPECT_EQ(Marks(form.LeftWindow), (std::vector<uint32_t>{0, cmMatch, 0, cmMatch}));
  EXPECT_EQ(Marks(form.RightWindow), (std::vector<uint32_t>{0, cmMatch, 0}));
  EXPECT_EQ(form.LineLook(form.RightWindow, 1).TextColor, clGreen);

  // From the popup, on a block of the right tape found once more on the left.
  dialogs.Shown.clear();
  ASSERT_TRUE(form.RightButtonDown(form.RightWindow, 2, false, true));
  form.PopupMenuOpening();
  form.MenuClick(TMenu::Popup, TCommand::FindMatch);
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", "Found 1 match", "Matching"}}));
  EXPECT_EQ(Marks(form.LeftWindow), (std::vector<uint32_t>{0, 0, cmMatch, 0}));
  EXPECT_EQ(Marks(form.RightWindow), (std::vector<uint32_t>{0, 0, cmMatch}));

  // A unique block clears the marks, its own included.
  dialogs.Shown.clear();
  form.SelectLine(form.RightWindow, 0);
  form.MenuClick(TMenu::Block, TCommand::FindMatch);
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", "No matches found", "Matching"}}));
  EXPECT_EQ(Marks(form.LeftWindow), (std::vector<uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Marks(form.RightWindow), (std::vector<uint32_t>{0, 0, 0}));
}

TEST_F(UiTest, FindMatchCountsInTheDisplayRadix) {
  TapeBuilder texts;
  for (int i = 0; i < 12; ++i) texts.Text("same");
  Open(form.LeftWindow, texts);
  form.SelectLine(form.LeftWindow, 0);
  form.Settings.ShowHex = true;
  form.MenuClick(TMenu::Block, TCommand::FindMatch);
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", "Found B matches", "Matching"}}));
}

// With no block under the cursor the header is searched for: a Glue block
// is a header in the middle of a tape.
TEST_F(UiTest, FindMatchWithoutACursorBlockSearchesForTheHeader) {
  Open(form.LeftWindow, TapeBuilder(20).Standard(1000, Data));
  Open(form.RightWindow, TapeBuilder(20).Glue(10).Glue(20).Standard(1000, Data));
  ASSERT_EQ(form.CurrentBlock, 0);
  form.MenuClick(TMenu::Block, TCommand::FindMatch);
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", "Found 1 match", "Matching"}}));
  EXPECT_EQ(Marks(form.RightWindow), (std::vector<uint32_t>{0, cmMatch, 0}));
}

TEST_F(UiTest, CheckConsistencyReportsTheTapeOrItsFirstProblem) {
  form.MenuClick(TMenu::Left, TCommand::CheckConsistency);
  EXPECT_TRUE(dialogs.Shown.empty());  // a new window has nothing to check

  Open(form.LeftWindow, TapeBuilder().Loop(2).Pause(1).LoopEnd());
  Open(form.RightWindow, TapeBuilder().Pause(1).Pause(1).Jump(0).Pause(1));
  dialogs.Shown.clear();  // the check after loading
  form.MenuClick(TMenu::Left, TCommand::CheckConsistency);
  form.MenuClick(TMenu::Right, TCommand::CheckConsistency);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "The tape is OK", TitleConsistencyCheck},
                                 {"message", "Block 3: Wrong jump - infinite loop", TitleConsistencyError}}));
}
