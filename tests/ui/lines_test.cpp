// The lines of a tape list: one per block or per collapsed group or loop,
// the cursor across rebuilds, double click collapsing, and how a line looks.
#include "support/tape_from_bytes.h"
#include "tape/describe.h"
#include "ui_fixture.h"

namespace {

// Blocks 1..9: Pause, Group start, Pause, Pause, Group end, Loop start,
// Pause, Loop end, Pause.
TapeBuilder GroupsAndLoops() {
  return TapeBuilder().Pause(1).Group("g").Pause(2).Pause(3).GroupEnd().Loop(2).Pause(4).LoopEnd().Pause(5);
}

}  // namespace

TEST_F(UiTest, CollapsedGroupsAndLoopsTakeOneLine) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, GroupsAndLoops());
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(w.Descriptions[1], "2  Group g");

  w.Look(2).Flags |= bfCollapsed;
  w.Look(6).Flags |= bfCollapsed;
  w.RefreshLines(false);
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2, 6, 9}));
  EXPECT_EQ(w.LineCount, 4);
  EXPECT_EQ(w.LineOfBlock(4), 1);  // hidden in the collapsed group
  EXPECT_EQ(w.LineOfBlock(9), 3);
  EXPECT_EQ(w.LineOfBlock(10), -1);
  EXPECT_EQ(w.BlockOfLine(4), 0);
  EXPECT_EQ(w.BlockOfLine(-1), 0);
  EXPECT_TRUE(form.LineLook(w, 1).Bold);
  EXPECT_FALSE(form.LineLook(w, 0).Bold);
}

TEST_F(UiTest, AGroupWithoutEndFoldsToTheEndOfTheTape) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1).Group("open").Pause(2).Pause(3));
  w.Look(2).Flags |= bfCollapsed;
  w.RefreshLines(false);
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2}));
}

TEST_F(UiTest, RefreshKeepsTheCursorLineOrTheLastLine) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, GroupsAndLoops());
  form.SelectLine(w, 7);
  w.RefreshLines(true);
  EXPECT_EQ(w.CursorLine, 7);
  w.Look(2).Flags |= bfCollapsed;  // 9 lines become 6
  w.RefreshLines(true);
  EXPECT_EQ(w.CursorLine, 5);
  w.RefreshLines(false);
  EXPECT_EQ(w.CursorLine, -1);
}

TEST_F(UiTest, DoubleClickTogglesGroupAndLoopStartsOnly) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, GroupsAndLoops());
  form.SelectLine(w, 5);  // Loop start
  form.WDblClick(w);
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2, 3, 4, 5, 6, 9}));
  EXPECT_EQ(w.CursorLine, 5);
  form.SelectLine(w, 1);  // Group start
  form.WDblClick(w);
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2, 6, 9}));
  form.WDblClick(w);
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2, 3, 4, 5, 6, 9}));

  form.SelectLine(w, 0);  // a Pause: nothing
  form.WDblClick(w);
  EXPECT_EQ(w.LineCount, 7);
  EXPECT_EQ(w.Look(1).Flags & bfCollapsed, 0u);
}

TEST_F(UiTest, ClickingALineMakesItsListCurrentAndShowsItsBlock) {
  Open(form.LeftWindow, GroupsAndLoops());
  Open(form.RightWindow, TapeBuilder().Pause(7).Pause(8), "b.tzx");
  events.ShownBlocks.clear();
  form.Panel.Button1.Enabled = form.Panel.Button2.Enabled = true;
  EXPECT_TRUE(form.SelectLine(form.RightWindow, 1));
  EXPECT_EQ(form.CurrentWindow, &form.RightWindow);
  EXPECT_EQ(form.CurrentTape, &form.RightTape);
  EXPECT_EQ(form.CurrentBlock, 2);
  EXPECT_EQ(events.ShownBlocks, std::vector<int>{2});
  // The panel shows the block, with nothing to commit or revert yet.
  EXPECT_EQ(form.Panel.Edit1.Text, "8");
  EXPECT_FALSE(form.Panel.Button1.Enabled);
  EXPECT_FALSE(form.Panel.Button2.Enabled);

  // Below the last line the cursor stays, and no drag may start there.
  EXPECT_FALSE(form.SelectLine(form.RightWindow, 5));
  EXPECT_EQ(form.RightWindow.CursorLine, 1);
  EXPECT_EQ(form.CurrentBlock, 2);

  form.Activate(form.LeftWindow);
  EXPECT_EQ(form.CurrentWindow, &form.LeftWindow);
  EXPECT_EQ(form.CurrentBlock, 0);  // no cursor line there yet

  form.Settings.EditingUnlocked = false;
  EXPECT_FALSE(form.SelectLine(form.LeftWindow, 0));
  EXPECT_EQ(form.CurrentBlock, 1);
}

TEST_F(UiTest, LineLookFollowsCursorMarksAndCompareView) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1).Pause(2).Text("t"));
  const uint32_t blue = clBlue;
  form.SelectLine(w, 0);
  w.Look(1).Flags |= bfSelected | cmMatch;
  w.Look(2).Flags |= bfSelected | cmDiffer;
  w.Look(3).Flags |= cmSkipped;

  struct TCase {
    bool compareView;
    int line;
    uint32_t background, text;
  };
  const TCase cases[] = {
      {false, 0, blue, clAqua},    // cursor line, marked
      {false, 1, clAqua, blue},    // marked
      {false, 2, clWhite, blue},   // plain
      {true, 0, clGreen, clAqua},  // compare colours
      {true, 1, clAqua, clPurple}, {true, 2, clWhite, clSilver},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    form.CompareView = c.compareView;
    const TLineLook look = form.LineLook(w, c.line);
    EXPECT_EQ(look.Background, c.background);
    EXPECT_EQ(look.TextColor, c.text);
  }
  form.CompareView = false;
  w.Look(1).Flags &= ~bfSelected;
  EXPECT_EQ(form.LineLook(w, 0).TextColor, clWhite);
  EXPECT_EQ(form.LineLook(w, 2).Text, "3  Text: t");
  EXPECT_EQ(form.LineLook(w, 3).Text, "");  // outside the list
  EXPECT_EQ(form.LineLook(w, 3).Background, clWhite);

  // The cursor line of the list that is not current is drawn as any other.
  form.Activate(form.RightWindow);
  EXPECT_EQ(form.LineLook(w, 0).Background, clWhite);
}

TEST_F(UiTest, SizeTextAndChecksumColourComeFromTheDescriptionPass) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Standard(1000, {0xFF, 1, 2, 0xFC}).Standard(1000, {0xFF, 1, 2, 3}));
  EXPECT_EQ(form.LineLook(w, 0).SizeText, "4");
  EXPECT_EQ(form.LineLook(w, 0).TextColor, clBlack);
  EXPECT_EQ(form.LineLook(w, 1).TextColor, clRed);
}

TEST_F(UiTest, AddLastBlockAppendsOneDescribedLine) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1).Group("g").Pause(2).GroupEnd());
  w.Look(2).Flags |= bfCollapsed;
  w.RefreshLines(false);
  TTape extra;
  extra.NewTape();
  const std::string name = Save("extra.tzx", TapeBuilder().Standard(1000, {0xFF, 1, 2, 3}));
  ASSERT_EQ(LoadInto(extra, name), 0);
  w.Tape.InsertBlocksFrom(extra, 1, 1, 0);
  w.AddLastBlock();
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2, 5}));
  ASSERT_EQ(w.Descriptions.size(), 5u);
  EXPECT_EQ(w.Descriptions[4], "5  Standard speed data ");
  EXPECT_EQ(form.LineLook(w, 2).TextColor, clRed);  // its checksum fails
  EXPECT_EQ(form.LineLook(w, 2).SizeText, "4");
}
