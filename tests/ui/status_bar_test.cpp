// The status-bar panels: their texts, the settings they step through and how
// the compare modes pull each other along.
#include "ui_fixture.h"

// Clicks panels by index and checks the setting behind each one together with its text. Panels 1
// and 2 are tested as a pair, because a click on one can change the mode of the other. The radix
// test also follows the change into the block descriptions of both windows.
TEST_F(UiTest, PanelTextsAtStart) {
  EXPECT_EQ(form.PanelText(0), "Dec");
  EXPECT_EQ(form.PanelText(1), "Block compare: data only");
  EXPECT_EQ(form.PanelText(2), "Tape compare: datablocks only");
  EXPECT_EQ(form.PanelText(3), "");
  EXPECT_EQ(form.PanelText(4), "MIC emulation");
}

TEST_F(UiTest, CompareModePanelsStepAndPullEachOther) {
  struct TClick {
    int panel;
    int block, tape;
  };
  // One continuous sequence, so each row starts from the modes the row before left. From block 0,
  // tape 0, a click on panel 2 gives 1, 1; later, from 2, 2, a click on panel 1 wraps block to 0
  // and takes tape to 0 too. Tape wrapping to 0 in the last row leaves block at 1.
  const TClick clicks[] = {
      {1, 1, 0}, {1, 2, 0}, {1, 0, 0},  // block compare cycles
      {2, 1, 1},                        // ignore metadata needs timings
      {2, 1, 2}, {1, 2, 2}, {1, 0, 0},  // back to data only: tape compare resets
      {1, 1, 0}, {2, 1, 1}, {2, 1, 2}, {2, 1, 0},
  };
  const char* blockTexts[] = {"Block compare: data only", "Block compare: data+timings",
                              "Block compare: data+timings+pauses"};
  const char* tapeTexts[] = {"Tape compare: datablocks only", "Tape compare: ignore metadata",
                             "Tape compare: all blocks"};
  int step = 0;
  for (const TClick& click : clicks) {
    SCOPED_TRACE(step++);
    // Set again before each click, so every step proves that a mode change ends the compare view.
    form.CompareView = true;
    form.StatusBarClick(click.panel);
    EXPECT_EQ(form.Settings.BlockCompareMode, click.block);
    EXPECT_EQ(form.Settings.TapeCompareMode, click.tape);
    EXPECT_EQ(form.PanelText(1), blockTexts[click.block]);
    EXPECT_EQ(form.PanelText(2), tapeTexts[click.tape]);
    EXPECT_FALSE(form.CompareView);
  }
}

TEST_F(UiTest, RadixPanelRedescribesBothListsKeepingTheirCursors) {
  TapeBuilder builder;
  for (int i = 0; i < 26; ++i) builder.Pause(100);
  Open(form.LeftWindow, builder);
  Open(form.RightWindow, TapeBuilder().Jump(-1).Pause(300), "b.tzx");
  form.SelectLine(form.LeftWindow, 25);
  events.ShownBlocks.clear();

  form.StatusBarClick(0);
  EXPECT_TRUE(form.Settings.ShowHex);
  EXPECT_EQ(form.PanelText(0), "Hex");
  EXPECT_EQ(form.LeftWindow.Descriptions[25], "1A  Pause 64 ms");
  EXPECT_EQ(form.RightWindow.Descriptions[1], "2  Pause 12C ms");
  EXPECT_EQ(form.LeftWindow.CursorLine, 25);
  // A single entry: the current block is shown again once, and the other list's refresh adds none.
  EXPECT_EQ(events.ShownBlocks, std::vector<int>{26});
  form.StatusBarClick(0);
  EXPECT_EQ(form.PanelText(0), "Dec");
  EXPECT_EQ(form.LeftWindow.Descriptions[25], "26  Pause 100 ms");
}

TEST_F(UiTest, MicPanelToggles) {
  form.StatusBarClick(4);
  EXPECT_FALSE(form.Settings.MicEmulation);
  EXPECT_EQ(form.PanelText(4), "square wave");
  form.StatusBarClick(4);
  EXPECT_TRUE(form.Settings.MicEmulation);
  EXPECT_EQ(form.PanelText(4), "MIC emulation");
}
