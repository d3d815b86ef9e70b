// Adding and inserting blocks from the menus and the popup, "Data from
// file...", and Delete: where the blocks go, the cursor, the compare view,
// the window's state and what the editor panel is told.
#include "ui_fixture.h"

namespace {

// The data bytes of data block b.
Bytes DataOf(const TTape& tape, int b) {
  // b must be a block that LocateData can handle. The bytes are copied out, so the result stays
  // valid when the tape is edited later.
  const TDataLocation where = tape.LocateData(b);
  const auto first = tape.Image.begin() + where.DataOffset;
  return Bytes(first, first + where.StoredBytes());
}

// As 7 is odd, the values repeat only after 256 bytes and neighbours always differ, so data that
// is shifted or cut short does not compare equal by chance.
Bytes Counting(size_t size) {
  Bytes bytes(size);
  for (size_t k = 0; k < size; ++k) bytes[k] = uint8_t(k * 7);
  return bytes;
}

}  // namespace

TEST_F(UiTest, AddBlockAppendsTheTemplateOfThePosition) {
  TTapeWindow& w = form.RightWindow;
  Open(w, Pauses(2));
  struct TCase {
    int position, id;
  };
  const TCase cases[] = {{0, 0x14}, {3, 0x12}, {5, 0x20}, {12, 0x24}, {15, 0x23}, {20, 0x35}, {26, 0x35}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.position);
    // Switched on again in each round, because the command under test has to switch it off.
    form.CompareView = true;
    const int before = w.Tape.LastBlock;
    form.MenuClick(TMenu::Right, TCommand::BlockTemplate, c.position);
    ASSERT_EQ(w.Tape.LastBlock, before + 1);
    // Positions 20 and 26 both make a block with ID 0x35, so the ID can't tell them apart; the
    // descriptions below do.
    EXPECT_EQ(w.Tape.BlockId(before + 1), c.id);
    EXPECT_EQ(w.LineCount, before + 1);
    EXPECT_TRUE(w.Modified);
    EXPECT_FALSE(form.CompareView);
  }
  // The Jump to block jumps to itself until it is edited; the two custom
  // info templates differ by their identification.
  EXPECT_EQ(w.Descriptions[6], "7  Jump to block 7");
  // Descriptions count from 0 and blocks from 1. The two pauses come first, so the sixth case ends
  // up as block 8 at index 7.
  EXPECT_EQ(w.Descriptions[7], "8  Custom info Decode info     ");
  EXPECT_EQ(w.Descriptions[8], "9  Custom info POKEs           ");
  EXPECT_TRUE(form.LeftTape.LastBlock == 0);

  // A separator does nothing; nor does anything while editing is locked.
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 2);
  // This click locks editing, so the next command, which is valid otherwise, must add nothing.
  form.StatusBarClick(3);
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 3);
  // Two pauses and seven templates.
  EXPECT_EQ(w.Tape.LastBlock, 9);
}

TEST_F(UiTest, InsertBlockAtCursorTakesTheCursorBlocksPlace) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(9));
  form.SelectLine(w, 4);
  form.CompareView = true;
  form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 3);  // Pure tone
  // In these lists a pause appears as its length in ms and another block as its negated ID. The
  // new tone stands where pause 5 was.
  EXPECT_EQ(Tags(w.Tape), (std::vector<int>{1, 2, 3, 4, -0x12, 5, 6, 7, 8, 9}));
  EXPECT_EQ(form.CurrentBlock, 5);
  // The cursor keeps its line, which now shows the new block; the block that was there has moved
  // down one.
  EXPECT_EQ(w.CursorLine, 4);
  // The space in front comes from the count reaching ten, which makes the numbers two characters
  // wide.
  EXPECT_EQ(w.Descriptions[5], " 6  Pause 5 ms");
  EXPECT_EQ(events.ShownBlocks.back(), 5);
  EXPECT_TRUE(w.Modified);
  EXPECT_FALSE(form.CompareView);

  // Without a cursor line the new block goes last, and gets the cursor.
  TTapeWindow& r = form.RightWindow;
  Open(r, Pauses(9), "b.tzx");
  form.Activate(r);
  // Activating a window does not give it a cursor line, and 0 stands for no current block.
  ASSERT_EQ(form.CurrentBlock, 0);
  form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 5);
  // The 0 at the end is the new pause, whose template has a length of 0.
  EXPECT_EQ(Tags(r.Tape), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
  EXPECT_EQ(form.CurrentBlock, 10);
  EXPECT_EQ(r.CursorLine, 9);
}

TEST_F(UiTest, ThePopupInsertsOnABlockAndAddsBelowTheLines) {
  TTapeWindow& w = form.RightWindow;
  Open(w, Pauses(3));
  form.RightButtonDown(w, 1, false, true);
  form.PopupMenuOpening();
  form.MenuClick(TMenu::Popup, TCommand::BlockTemplate, 3);
  EXPECT_EQ(Tags(w.Tape), (std::vector<int>{1, -0x12, 2, 3}));
  EXPECT_EQ(form.CurrentBlock, 2);

  // Line -1 is a click below the last line. The menu then offers "Add", and the block goes last.
  form.RightButtonDown(w, -1, false, true);
  form.PopupMenuOpening();
  ASSERT_EQ(form.PopupFirstCaption, "Add");
  form.MenuClick(TMenu::Popup, TCommand::BlockTemplate, 3);
  EXPECT_EQ(Tags(w.Tape), (std::vector<int>{1, -0x12, 2, 3, -0x12}));
  // The other side must not receive the block.
  EXPECT_EQ(form.LeftTape.LastBlock, 0);
}

TEST_F(UiTest, DataFromFile) {
  TTapeWindow& w = form.RightWindow;
  Open(w, Pauses(2));
  // 512 x 1024 bytes, the largest size accepted; the next case is one byte over.
  const Bytes largest = Counting(524288);
  struct TCase {
    const char* what;
    std::optional<Bytes> file;  // nullopt: no such file
    bool chosen;                // false: the dialog is cancelled
    const char* message;        // nullptr: a block with the file's bytes
  };
  const TCase cases[] = {
      {"512 KB", largest, true, nullptr},      {"one byte more", Counting(524289), true, "File too big"},
      {"empty", Bytes{}, true, nullptr},       {"missing", std::nullopt, true, "Cannot read file "},
      {"cancelled", Bytes{1}, false, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The scripted dialogs are shared by all rounds, so the lists are emptied to make index 0 the
    // dialog of this round.
    dialogs.Shown.clear();
    dialogs.FileDialogs.clear();
    const std::string name = Dir.Path(std::string(c.what) + ".bin");
    if (c.file) WriteFile(name, *c.file);
    // An empty optional plays the user cancelling the dialog, unlike the missing file, where a
    // name is chosen but nothing can be read.
    dialogs.FileNames.push_back(c.chosen ? std::optional<std::string>(name) : std::nullopt);
    const TWindowState before = StateOf(w);
    form.CompareView = true;

    form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 1);
    EXPECT_EQ(dialogs.Shown[0], (TShown{"open", "Binary files|*.*", ""}));
    EXPECT_TRUE(dialogs.FileDialogs[0].FileMustExist);
    // The compare view closes even if the dialog is cancelled or the file refused, although the
    // window itself must then stay unchanged.
    EXPECT_FALSE(form.CompareView);
    if (c.message || !c.chosen) {
      EXPECT_EQ(StateOf(w), before);
      if (c.message) {
        // Only the message for an unreadable file ends with its name.
        const std::string text = c.message + std::string(c.file ? "" : name);
        EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", text, "Load error"}}));
      }
      continue;
    }
    // Just the open dialog and no message. The empty file also comes this way and makes a block
    // with no data bytes.
    EXPECT_EQ(dialogs.Shown.size(), 1u);
    const int b = w.Tape.LastBlock;
    EXPECT_EQ(w.Tape.BlockId(b), 0x14);
    EXPECT_EQ(DataOf(w.Tape, b), *c.file);
    EXPECT_EQ(w.LineCount, b);
    EXPECT_TRUE(w.Modified);
  }
}

TEST_F(UiTest, DataFromFileAtTheCursor) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(3));
  form.SelectLine(w, 1);
  const TWindowState before = StateOf(w);
  // No file name was queued for the dialog, so it acts as cancelled.
  form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 1);  // cancelled
  EXPECT_EQ(StateOf(w), before);

  WriteFile(Dir.Path("data.bin"), {5, 6, 7});
  dialogs.FileNames.push_back(Dir.Path("data.bin"));
  form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 1);
  EXPECT_EQ(Tags(w.Tape), (std::vector<int>{1, -0x14, 2, 3}));
  EXPECT_EQ(DataOf(w.Tape, 2), (Bytes{5, 6, 7}));
  EXPECT_EQ(form.CurrentBlock, 2);
  EXPECT_EQ(events.ShownBlocks.back(), 2);
  EXPECT_TRUE(w.Modified);
}

// The selection counts only if the cursor's line is part of it: with block 7 marked and the cursor
// on block 3, block 3 goes and 7 stays. Afterwards the cursor keeps its line number, or moves to
// the new last line if that line is gone.
TEST_F(UiTest, DeleteRemovesTheSelectionOrTheCursorLine) {
  struct TCase {
    const char* what;
    std::vector<int> marked;
    int cursorLine;
    bool collapseGroup;  // blocks 4..6 become a group, collapsed into one line
    std::vector<int> left;
    int currentBlock;
  };
  const TCase cases[] = {
      {"cursor line", {}, 2, false, {1, 2, 4, 5, 6, 7, 8, 9}, 3},
      {"cursor on an unselected line", {7}, 2, false, {1, 2, 4, 5, 6, 7, 8, 9}, 3},
      {"selection", {2, 5, 6}, 4, false, {1, 3, 4, 7, 8, 9}, 5},
      {"collapsed group", {}, 3, true, {1, 2, 3, 7, 8, 9}, 4},
      {"last line", {}, 8, false, {1, 2, 3, 4, 5, 6, 7, 8}, 8},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own form, so flags, cursor and recorded events can't carry over from the
    // one before.
    TScriptedDialogs script;
    TRecordedEvents seen;
    TMainForm f(script, &seen);
    TTapeWindow& w = f.LeftWindow;
    const TapeBuilder nine =
        c.collapseGroup ? Pauses(3).Group("g").Pause(5).GroupEnd().Pause(7).Pause(8).Pause(9) : Pauses(9);
    const std::string name = Save("nine.tzx", nine);
    f.OpenInto(w, f.RightWindow, name);
    if (c.collapseGroup) {
      w.Look(4).Flags |= bfCollapsed;
      w.RefreshLines(false);
    }
    for (int b : c.marked) w.Look(b).Flags |= bfSelected;
    f.SelectLine(w, c.cursorLine);
    f.CompareView = true;

    f.WKeyDown(w, TListKey::Delete);
    EXPECT_EQ(Tags(w.Tape), c.left);
    EXPECT_EQ(f.CurrentBlock, c.currentBlock);
    // The form's current block and the block under the window's cursor must agree, or the editor
    // would show a different block from the marked line.
    EXPECT_EQ(f.CurrentBlock, w.CursorBlock());
    EXPECT_EQ(seen.ShownBlocks.back(), c.currentBlock);
    EXPECT_FALSE(f.Panel.Button1.Enabled);
    EXPECT_FALSE(f.Panel.Button2.Enabled);
    EXPECT_TRUE(w.Modified);
    EXPECT_FALSE(f.CompareView);
  }
}

TEST_F(UiTest, DeletingTheLastBlockLeavesANewTape) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(1));
  // A freshly opened tape has no cursor line and nothing selected.
  form.MenuClick(TMenu::Block, TCommand::Delete);  // no cursor line: nothing
  EXPECT_EQ(w.Tape.LastBlock, 1);
  form.SelectLine(w, 0);
  form.StatusBarClick(3);  // locked: nothing
  form.MenuClick(TMenu::Block, TCommand::Delete);
  EXPECT_EQ(w.Tape.LastBlock, 1);
  // The second click unlocks editing again, so the delete below can work.
  form.StatusBarClick(3);

  form.MenuClick(TMenu::Block, TCommand::Delete);
  // An emptied window goes back to the state of a new tape: no file name, no cursor and not marked
  // as modified, though a block was just deleted.
  EXPECT_EQ(w.Tape.LastBlock, 0);
  EXPECT_TRUE(w.IsNew);
  EXPECT_FALSE(w.Modified);
  EXPECT_EQ(w.FileName, "");
  EXPECT_EQ(w.LabelText(), "new");
  EXPECT_EQ(w.CursorLine, -1);
  EXPECT_EQ(form.CurrentBlock, 0);
  // With no blocks there is nothing to save.
  EXPECT_FALSE(form.MenuEnabled(TMenu::Left, TCommand::SaveAs));
}

// A block added from a side's menu gets the cursor, in sight, and the editor
// shows it; when the count gains a digit every number is padded again.
TEST_F(UiTest, AnAddedBlockIsShownAndTheNumbersArePaddedAgain) {
  struct TCase {
    bool hex;
    int blocks;
    const char* first;  // block 1's line after the add
    const char* added;  // the new block's line
  };
  // The number widens at 9 to 10, at 99 to 100, and in hexadecimal at 15 to 16, which is written
  // as 10.
  const TCase cases[] = {{false, 9, " 1  Pause", "10  Stop"},
                         {false, 99, "  1  Pause", "100  Stop"},
                         {true, 15, " 1  Pause", "10  Stop"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.blocks);
    TScriptedDialogs script;
    TRecordedEvents seen;
    TMainForm f(script, &seen);
    f.Settings.ShowHex = c.hex;
    f.OpenInto(f.LeftWindow, f.RightWindow, Save("left.tzx", Pauses(c.blocks)));
    f.OpenInto(f.RightWindow, f.LeftWindow, Save("right.tzx", Pauses(1)));
    // The right window holds the cursor at first, so the add on the left also has to make the left
    // window current.
    f.SelectLine(f.RightWindow, 0);
    TTapeWindow& w = f.LeftWindow;
    w.VisibleLines = 4;
    f.MenuClick(TMenu::Left, TCommand::BlockTemplate, 5);  // Pause/stop the tape
    ASSERT_EQ(w.Tape.LastBlock, c.blocks + 1);
    // Only the start of each line is compared, as what follows the number and name is not the
    // point here.
    EXPECT_EQ(w.Descriptions.front().substr(0, strlen(c.first)), c.first);
    EXPECT_EQ(w.Descriptions.back().substr(0, strlen(c.added)), c.added);
    EXPECT_EQ(f.CurrentWindow, &w);
    EXPECT_EQ(w.CursorLine, c.blocks);
    EXPECT_EQ(w.TopLine, c.blocks - 3);
    EXPECT_EQ(f.CurrentBlock, c.blocks + 1);
    EXPECT_EQ(seen.ShownBlocks.back(), c.blocks + 1);
  }
}
