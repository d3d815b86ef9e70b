// Dragging lines: moving and copying within one tape and onto the other,
// single lines, collapsed lines and selections, and the state after a drop.
#include "ui_fixture.h"

namespace {

struct TDropCase {
  const char* what;
  int blocks;                // Pauses(blocks)
  std::vector<int> marked;   // selected before the drag
  int cursorLine, dropLine;  // drop line -1: below the lines
  bool copy;
  std::vector<int> after;  // empty: nothing happens
  std::vector<int> markedAfter;
};

}  // namespace

TEST_F(UiTest, DropWithinOneTape) {
  const TDropCase cases[] = {
      {"3 onto 4: stays", 5, {}, 2, 3, false, {}, {}},
      {"3 onto 5", 5, {}, 2, 4, false, {1, 2, 4, 3, 5}, {}},
      {"3 below the lines", 5, {}, 2, -1, false, {1, 2, 4, 5, 3}, {}},
      {"3 onto 1", 5, {}, 2, 0, false, {3, 1, 2, 4, 5}, {}},
      {"the last below the lines: stays", 5, {}, 4, -1, false, {}, {}},
      {"3 onto itself", 5, {}, 2, 2, false, {}, {}},
      {"copy 3 onto itself", 5, {}, 2, 2, true, {}, {}},
      {"copy 3 onto 1", 5, {}, 2, 0, true, {3, 1, 2, 3, 4, 5}, {}},
      {"copy 3 onto 4", 5, {}, 2, 3, true, {1, 2, 3, 3, 4, 5}, {}},
      {"selection 2,5,6 onto 8", 9, {2, 5, 6}, 4, 7, false, {1, 3, 4, 7, 2, 5, 6, 8, 9}, {5, 6, 7}},
      {"selection 2,5,6 copied onto 8",
       9,
       {2, 5, 6},
       1,
       7,
       true,
       {1, 2, 3, 4, 5, 6, 7, 2, 5, 6, 8, 9},
       {2, 5, 6}},
      {"selection below the lines", 9, {2, 5, 6}, 1, -1, false, {1, 3, 4, 7, 8, 9, 2, 5, 6}, {7, 8, 9}},
      {"selection onto 1", 9, {2, 5, 6}, 1, 0, false, {2, 5, 6, 1, 3, 4, 7, 8, 9}, {1, 2, 3}},
      {"into the middle of the selection", 9, {4, 5, 6}, 3, 5, false, {}, {}},
      // The run dropped on goes too, so the selection lands in front of the
      // block that followed it.
      {"onto the first of a selected run", 9, {2, 5, 6}, 1, 4, false, {1, 3, 4, 2, 5, 6, 7, 8, 9}, {4, 5, 6}},
  };
  for (const TDropCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a form of its own, so no marks, cursor or modified state carry over from the
    // case before.
    TScriptedDialogs script;
    TRecordedEvents seen;
    TMainForm f(script, &seen);
    TTapeWindow& w = f.LeftWindow;
    f.OpenInto(w, f.RightWindow, Save("tape.tzx", Pauses(c.blocks)));
    f.OpenInto(f.RightWindow, w, Save("other.tzx", Pauses(2)));
    for (int b : c.marked) w.Look(b).Flags |= bfSelected;
    f.SelectLine(w, c.cursorLine);
    f.CopyOnDrag = c.copy;
    // Turned on so that both outcomes show: a real drop ends the compare view, a drop without
    // effect must leave it on.
    f.CompareView = true;
    const TWindowState before = StateOf(w);
    const size_t shown = seen.ShownBlocks.size();

    EXPECT_TRUE(f.WDragOver(w, &w));
    f.WDragDrop(w, w, c.dropLine);
    // A drop without effect must not even show the block again, which is why the number of blocks
    // shown is compared as well.
    if (c.after.empty()) {
      EXPECT_EQ(StateOf(w), before);
      EXPECT_TRUE(f.CompareView);
      EXPECT_EQ(seen.ShownBlocks.size(), shown);
      continue;
    }
    EXPECT_EQ(Tags(w.Tape), c.after);
    EXPECT_EQ(MarkedBlocks(w), c.markedAfter.empty() ? c.marked : c.markedAfter);
    EXPECT_EQ(w.CursorLine, c.dropLine);
    EXPECT_EQ(f.CurrentBlock, w.BlockOfLine(c.dropLine));
    EXPECT_EQ(seen.ShownBlocks.back(), f.CurrentBlock);
    EXPECT_FALSE(f.CompareView);
    EXPECT_TRUE(w.Modified);
    EXPECT_EQ(w.LineCount, w.Tape.LastBlock);
    EXPECT_EQ(f.RightWindow.CursorLine, -1);  // the partner was redescribed without its cursor
    EXPECT_FALSE(f.RightWindow.Modified);
  }
}

TEST_F(UiTest, ACollapsedLineTravelsWhole) {
  TTapeWindow& w = form.LeftWindow;
  // Blocks 2..6 are a group, collapsed into line 1.
  Open(w, Pauses(1).Group("g").Pause(3).Pause(4).Pause(5).GroupEnd().Pause(7).Pause(8));
  // The flag alone does not change the list; the lines follow only once they are refreshed.
  w.Look(2).Flags |= bfCollapsed;
  w.RefreshLines(false);
  ASSERT_EQ(Lines(w), (std::vector<int>{1, 2, 7, 8}));
  form.SelectLine(w, 1);
  form.CopyOnDrag = true;
  form.WDragDrop(w, w, 3);  // onto block 8
  EXPECT_EQ(Tags(w.Tape), (std::vector<int>{1, -0x21, 3, 4, 5, -0x22, 7, -0x21, 3, 4, 5, -0x22, 8}));
  EXPECT_EQ(Lines(w), (std::vector<int>{1, 2, 7, 8, 13}));  // the copy is collapsed too
  EXPECT_EQ(form.CurrentBlock, 8);

  form.CopyOnDrag = false;
  form.SelectLine(w, 1);
  form.WDragDrop(w, w, -1);  // moved to the end
  // Blocks 2 to 6 move behind the other eight, so the tape keeps its 13 blocks. A drop below the
  // lines leaves no cursor line, and therefore no current block.
  EXPECT_EQ(Tags(w.Tape), (std::vector<int>{1, 7, -0x21, 3, 4, 5, -0x22, 8, -0x21, 3, 4, 5, -0x22}));
  EXPECT_EQ(w.CursorLine, -1);
  EXPECT_EQ(form.CurrentBlock, 0);
}

TEST_F(UiTest, DropOntoTheOtherTape) {
  struct TCase {
    const char* what;
    std::vector<int> marked;
    int cursorLine, dropLine;
    bool copy;
    std::vector<int> source, target;
    std::vector<int> targetMarked;
  };
  const TCase cases[] = {
      {"one line moved", {}, 2, 1, false, {1, 2, 4, 5}, {10, 3, 20, 30}, {}},
      {"one line copied below the lines", {}, 2, -1, true, {1, 2, 3, 4, 5}, {10, 20, 30, 3}, {}},
      {"selection moved", {2, 4, 5}, 1, 1, false, {1, 3}, {10, 2, 4, 5, 20, 30}, {2, 3, 4}},
      {"selection copied below the lines",
       {2, 4, 5},
       3,
       -1,
       true,
       {1, 2, 3, 4, 5},
       {10, 20, 30, 2, 4, 5},
       {4, 5, 6}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedDialogs script;
    TRecordedEvents seen;
    TMainForm f(script, &seen);
    TTapeWindow &a = f.LeftWindow, &b = f.RightWindow;
    f.OpenInto(a, b, Save("a.tzx", Pauses(5)));
    // Pauses of 10, 20 and 30 cannot be confused with the source's 1 to 5, so the tags show which
    // tape a block came from.
    f.OpenInto(b, a, Save("b.tzx", TapeBuilder().Pause(10).Pause(20).Pause(30)));
    for (int block : c.marked) a.Look(block).Flags |= bfSelected;
    f.SelectLine(b, 0);
    // Selected after the other window's line, because the later call decides which window is
    // current.
    f.SelectLine(a, c.cursorLine);
    f.CopyOnDrag = c.copy;
    f.CompareView = true;

    // The window dropped on comes first, the source second; the line belongs to the window dropped
    // on.
    f.WDragDrop(b, a, c.dropLine);
    EXPECT_EQ(Tags(a.Tape), c.source);
    EXPECT_EQ(Tags(b.Tape), c.target);
    EXPECT_EQ(MarkedBlocks(b), c.targetMarked);  // the copies keep their marks
    EXPECT_FALSE(f.CompareView);
    EXPECT_EQ(b.CursorLine, -1);
    EXPECT_EQ(a.CursorLine, c.cursorLine);
    EXPECT_EQ(f.CurrentWindow, &a);
    EXPECT_EQ(f.CurrentBlock, a.CursorBlock());
    EXPECT_EQ(seen.ShownBlocks.back(), f.CurrentBlock);
    EXPECT_TRUE(b.Modified);
    // Copying only reads the source, so just a move marks it modified.
    EXPECT_EQ(a.Modified, !c.copy);
  }
}

TEST_F(UiTest, MovingEveryBlockAwayLeavesANewTape) {
  TTapeWindow &a = form.LeftWindow, &b = form.RightWindow;
  Open(a, Pauses(3));
  Open(b, Pauses(1), "b.tzx");
  form.SelectAll();
  form.SelectLine(a, 1);
  form.WDragDrop(b, a, 0);
  // The marks decide what travels, not the single cursor line: all three blocks arrive in front of
  // the target's own pause.
  EXPECT_EQ(Tags(b.Tape), (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(a.Tape.LastBlock, 0);
  EXPECT_TRUE(a.IsNew);
  // The emptied tape gives up its file name too, so it is treated like a tape made by New.
  EXPECT_EQ(a.FileName, "");
  EXPECT_EQ(a.LabelText(), "new");
  EXPECT_EQ(form.CurrentBlock, 0);
  EXPECT_TRUE(b.Modified);
}

TEST_F(UiTest, ADragOverTheListsAndOutOfThem) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(3));
  // The second argument is the list the drag started in; null stands for any other origin and is
  // refused.
  EXPECT_FALSE(form.WDragOver(w, nullptr));  // not from a tape list
  EXPECT_TRUE(form.WDragOver(w, &form.RightWindow));
  // Leaving the list starts the timer for scrolling it, and ending the drag has to stop it again.
  form.WDragLeave(w);
  EXPECT_EQ(form.ScrollWindow, &w);
  EXPECT_TRUE(events.TimerOn);
  form.WEndDrag();
  EXPECT_FALSE(events.TimerOn);

  // Without a cursor line in the source nothing is dragged.
  const TWindowState before = StateOf(w);
  form.WDragDrop(w, w, 0);
  EXPECT_EQ(StateOf(w), before);
}
