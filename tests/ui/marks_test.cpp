// Marks set with the right button: click, Shift + click, dragging, the
// auto-scroll that extends a drag, and the selection commands.
#include "ui_fixture.h"

// A press toggles the mark of the block under the mouse at once and also opens a drag, which holds
// the mouse capture until the button goes up.
TEST_F(UiTest, RightClickTogglesOneBlockAndStartsADrag) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(5));
  EXPECT_FALSE(form.RightButtonDown(w, 2, false, false));
  EXPECT_EQ(MarkedBlocks(w), std::vector<int>{3});
  EXPECT_TRUE(w.MarkDragging);
  EXPECT_TRUE(events.Captured);
  EXPECT_EQ(w.MarkAnchor, 3);
  form.TWMouseUp(w, true);
  EXPECT_FALSE(w.MarkDragging);
  EXPECT_FALSE(events.Captured);

  // The same press again takes the mark off, since a press toggles and does not set.
  form.RightButtonDown(w, 2, false, false);
  form.TWMouseUp(w, true);
  EXPECT_TRUE(MarkedBlocks(w).empty());

  // Below the lines nothing happens.
  form.RightButtonDown(w, 9, false, false);
  EXPECT_FALSE(w.MarkDragging);
  EXPECT_TRUE(MarkedBlocks(w).empty());
}

TEST_F(UiTest, ShiftRightClickTogglesFromTheCursorBlockInEitherOrder) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(6));
  // No cursor line: from block 1.
  form.RightButtonDown(w, 2, true, false);
  form.TWMouseUp(w, true);
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{1, 2, 3}));

  // The marks 1, 2, 3 are still there. Toggling 2 to 5 takes 2 and 3 off and puts 4 and 5 on,
  // while 1 lies outside the range and stays.
  form.SelectLine(w, 4);  // cursor on block 5, toggling back towards block 2
  form.RightButtonDown(w, 1, true, false);
  form.TWMouseUp(w, true);
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{1, 4, 5}));
}

TEST_F(UiTest, ShiftRightClickTogglesBlocksHiddenInCollapsedLines) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1).Group("g").Pause(2).GroupEnd().Pause(3));
  w.Look(2).Flags |= bfCollapsed;
  w.RefreshLines(false);
  ASSERT_EQ(Lines(w), (std::vector<int>{1, 2, 5}));
  form.SelectLine(w, 0);
  // The range runs over block numbers, not lines: from block 1 to block 5, which takes in 3 and 4
  // although no line shows them.
  form.RightButtonDown(w, 2, true, false);
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{1, 2, 3, 4, 5}));
  form.TWMouseUp(w, true);
  // A plain click on the collapsed line toggles only its first block.
  form.RightButtonDown(w, 1, false, false);
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{1, 3, 4, 5}));
}

// The range between anchor and mouse is toggled against the marks from before the press. A block
// that drops out of the range gets its earlier mark back, so the path of the mouse leaves no
// trace.
TEST_F(UiTest, DraggingTogglesExactlyTheBlocksBetweenAnchorAndMouse) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(8));
  w.Look(4).Flags |= bfSelected;
  w.Look(7).Flags |= bfSelected;  // marks before the press: 4, 7
  const int width = 200, height = 100;

  form.RightButtonDown(w, 2, false, false);  // anchor block 3
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{3, 4, 7}));
  // The last argument is the line under the mouse. The range is now 3 to 6: block 4 loses its old
  // mark, 5 and 6 gain one, and 7 lies outside and keeps its own.
  form.TWMouseMove(w, 10, 50, width, height, 5);  // to block 6
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{3, 5, 6, 7}));
  // The range turns over to 1 to 3. Block 4 gets its old mark back, and 5 and 6 lose the ones the
  // drag gave them.
  form.TWMouseMove(w, 10, 50, width, height, 0);  // back past the anchor to block 1
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{1, 2, 3, 4, 7}));
  form.TWMouseMove(w, 250, 50, width, height, 7);  // outside the width: ignored
  EXPECT_EQ(w.MarkEnd, 1);
  // With the range down to block 3 alone, the marks are again those right after the press.
  form.TWMouseMove(w, 10, 50, width, height, 2);  // back to the anchor
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{3, 4, 7}));
  form.TWMouseUp(w, true);
  form.TWMouseMove(w, 10, 50, width, height, 5);  // no drag any more
  EXPECT_EQ(MarkedBlocks(w), (std::vector<int>{3, 4, 7}));
}

TEST_F(UiTest, AutoScrollStepsGrowWithDistanceAndExtendTheMarks) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(600));
  const int width = 200, height = 100;
  // With ten visible lines the last one in sight is line TopLine + 9, which is block TopLine + 10.
  w.VisibleLines = 10;
  w.TopLine = 300;
  form.RightButtonDown(w, 305, false, false);  // anchor block 306
  // The mouse is 20 below a list 100 high and over no line. Leaving the list during a drag starts
  // the timer, and from then on the ticks extend the marks.
  form.TWMouseMove(w, 10, 120, width, height, -1);
  EXPECT_TRUE(form.AutoScrollOn);
  EXPECT_TRUE(events.TimerOn);
  EXPECT_EQ(form.ScrollWindow, &w);

  struct TStep {
    int y;
    int top;     // TopLine after the tick
    int marked;  // the block the marks reach
  };
  // Each row goes on from the TopLine the row before left. The steps fit 2^(distance / 32),
  // rounded down in the exponent and held at 8: 95 / 32 gives 2, so 4 lines, and 96 / 32 gives 3,
  // so 8 lines. Going down the marks reach block TopLine + 10, going up block TopLine + 1.
  const TStep steps[] = {
      {120, 301, 311},       // 20 below: 2^0 line, last visible line taken
      {100 + 64, 305, 315},  // 64 below: 2^2
      {100 + 95, 309, 319},  // 95 below: still 2^2
      {-1, 308, 309},        // just above: 1 line up, top line taken
      {-96, 300, 301},       // 96 above: 2^3 up
      {-10000, 44, 45},      // far above: at most 2^8
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.y);
    // The test calls the tick itself, so no real time passes and one call is one scroll step.
    form.Timer1Timer(10, step.y, width, height);
    EXPECT_EQ(w.TopLine, step.top);
    EXPECT_EQ(w.MarkEnd, step.marked);
    const std::vector<int> marked = MarkedBlocks(w);
    EXPECT_EQ(marked.front(), std::min(306, step.marked));
    EXPECT_EQ(marked.back(), std::max(306, step.marked));
    // First, last and count together rule out gaps and leftovers. When the mark end returns from
    // 319 to 309, blocks 310 to 319 must be released, leaving 306 to 309, which is 4 blocks.
    EXPECT_EQ(static_cast<int>(marked.size()), std::abs(step.marked - 306) + 1);
  }
  EXPECT_TRUE(form.AutoScrollOn);
  form.Timer1Timer(10, -10000, width, height);
  EXPECT_EQ(w.TopLine, 0);
  form.Timer1Timer(10, -10000, width, height);  // at the top already
  EXPECT_FALSE(form.AutoScrollOn);
  EXPECT_FALSE(events.TimerOn);
}

TEST_F(UiTest, AutoScrollStopsInsideTheListBesideItAndAtTheEnd) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(30));
  w.VisibleLines = 10;
  // No drag has started here, so the list to scroll is set by hand.
  form.ScrollWindow = &w;
  struct TCase {
    int x, y, top;
  };
  // In order: inside the list, left of it, right of it (x = 200 is already outside a width of
  // 200), and below it on the last page, where TopLine is 30 - 10 = 20.
  const TCase stops[] = {{10, 50, 5}, {-1, 150, 5}, {200, 150, 5}, {10, 150, 20}};
  for (const TCase& c : stops) {
    // Packs both coordinates into one number for the failure message: x = 10 and y = 150 give
    // 10150.
    SCOPED_TRACE(c.x * 1000 + c.y);
    form.AutoScrollOn = true;
    w.TopLine = c.top;
    form.Timer1Timer(c.x, c.y, 200, 100);
    EXPECT_FALSE(form.AutoScrollOn);
    EXPECT_EQ(w.TopLine, c.top);
  }
  // Scrolling down stops at the last page, and without a drag marks nothing.
  form.AutoScrollOn = true;
  w.TopLine = 19;
  // The distance alone would give 256 lines, but from 19 there is one line left to the last page.
  form.Timer1Timer(10, 100 + 500, 200, 100);
  EXPECT_EQ(w.TopLine, 20);
  EXPECT_TRUE(MarkedBlocks(w).empty());

  // The right button going up stops the timer.
  form.RightButtonDown(w, 0, false, false);
  // TopLine is still 20, so there is room to scroll up.
  form.TWMouseMove(w, 10, -5, 200, 100, -1);
  EXPECT_TRUE(form.AutoScrollOn);
  form.TWMouseUp(w, true);
  EXPECT_FALSE(form.AutoScrollOn);
}

TEST_F(UiTest, CtrlRightClickMovesTheCursorAndOpensThePopup) {
  Open(form.LeftWindow, Pauses(3));
  Open(form.RightWindow, TapeBuilder().Pause(1).PureTone(2168, 10), "b.tzx");
  form.SelectLine(form.LeftWindow, 1);
  // With Ctrl the press acts like a move of the cursor to the other list: that list becomes
  // current, the left one loses its cursor line, and neither a mark nor a drag comes of it.
  EXPECT_TRUE(form.RightButtonDown(form.RightWindow, 1, false, true));
  EXPECT_EQ(form.CurrentWindow, &form.RightWindow);
  EXPECT_EQ(form.CurrentBlock, 2);
  EXPECT_EQ(form.RightWindow.CursorLine, 1);
  EXPECT_EQ(form.LeftWindow.CursorLine, -1);
  EXPECT_FALSE(form.RightWindow.MarkDragging);
  EXPECT_TRUE(MarkedBlocks(form.RightWindow).empty());
  EXPECT_EQ(events.ShownBlocks.back(), 2);

  EXPECT_TRUE(form.RightButtonDown(form.RightWindow, 7, false, true));
  EXPECT_EQ(form.CurrentBlock, 0);
  EXPECT_EQ(form.RightWindow.CursorLine, -1);
}

TEST_F(UiTest, SelectionCommandsWorkOnTheCurrentTape) {
  Open(form.LeftWindow, Pauses(4));
  Open(form.RightWindow, Pauses(2), "b.tzx");
  form.LeftWindow.Look(2).Flags |= bfSelected;
  // Opening the right tape has left the left list current, so the commands go there until Activate
  // changes it.
  form.MenuClick(TMenu::Block, TCommand::InvertSelection);
  EXPECT_EQ(MarkedBlocks(form.LeftWindow), (std::vector<int>{1, 3, 4}));
  form.MenuClick(TMenu::Block, TCommand::SelectAll);
  EXPECT_EQ(MarkedBlocks(form.LeftWindow), (std::vector<int>{1, 2, 3, 4}));
  form.MenuClick(TMenu::Block, TCommand::DeselectAll);
  EXPECT_TRUE(MarkedBlocks(form.LeftWindow).empty());
  EXPECT_TRUE(MarkedBlocks(form.RightWindow).empty());
  form.Activate(form.RightWindow);
  form.SelectAll();
  EXPECT_EQ(MarkedBlocks(form.RightWindow), (std::vector<int>{1, 2}));
  EXPECT_TRUE(MarkedBlocks(form.LeftWindow).empty());
}

TEST_F(UiTest, CtrlKeySwitchesCopyOnDrag) {
  form.WKeyDown(form.LeftWindow, TListKey::Ctrl);
  EXPECT_TRUE(form.CopyOnDrag);
  EXPECT_TRUE(events.CopyCursor);
  // The copy state belongs to the form and not to a list: Ctrl pressed in one list can be released
  // in the other, and letting go of another key does not end it.
  form.WKeyUp(form.RightWindow, TListKey::Other);
  EXPECT_TRUE(form.CopyOnDrag);
  form.WKeyUp(form.RightWindow, TListKey::Ctrl);
  EXPECT_FALSE(form.CopyOnDrag);
  EXPECT_FALSE(events.CopyCursor);
}
