// "Set selection timings to current": the cursor block's type and timings,
// as the editor panel shows them, committed into the selected data blocks of
// one side's tape, each keeping its data and pause.
#include <array>

#include "support/tape_from_bytes.h"
#include "tape/catalogue.h"
#include "ui/titles.h"
#include "ui_fixture.h"

namespace {

class CopyTimingsTest : public UiTest {
 protected:
  // Opens the cursor block's tape on the right and puts block 1 under the
  // cursor, then the panel's type choice and edits as the panel fills them.
  void Cursor(const TapeBuilder& right, int choice, const std::array<std::string, 7>& edits) {
    Open(form.RightWindow, right, "right.tzx");
    form.SelectLine(form.RightWindow, 0);
    TBlockPanel& p = form.Panel;
    p.StandardSpeedOmitted = 0;
    p.ComboBox1.ItemIndex = choice;
    TControl* fields[] = {&p.Edit1, &p.Edit2, &p.Edit3, &p.Edit4, &p.Edit5, &p.Edit6, &p.Edit7};
    for (size_t k = 0; k < edits.size(); ++k) fields[k]->Text = edits[k];
  }
  void Select(std::initializer_list<int> blocks) {
    for (int b : blocks) form.LeftTape.Blocks[b].Flags |= bfSelected;
  }
};

const Bytes A{0x00, 1, 2, 3}, B{0xFF, 9, 8}, C{0xFF, 7};

}  // namespace

TEST_F(CopyTimingsTest, TurboCursorTurnsSelectedStandardBlocksIntoTurbo) {
  Open(form.LeftWindow, TapeBuilder().Standard(1000, A).Text("x").Standard(500, B).Standard(700, C));
  Cursor(TapeBuilder().Raw(0x11, Word(600) + Word(300) + Word(350) + Word(400) + Word(800) + Word(40) +
                                     Bytes{8} + Word(20) + U24(1) + Bytes{0xFF}),
         1, {"600", "40", "300", "350", "400", "800", "20"});
  Select({1, 2, 3});
  const Bytes text = BlockImage(form.LeftTape, 2), last = BlockImage(form.LeftTape, 4);
  const Bytes right = form.RightTape.Image;
  form.MenuClick(TMenu::Left, TCommand::SetSelectionTimings);
  EXPECT_EQ(dialogs.Messages(), std::vector<TShown>{});

  const Bytes timings = Word(600) + Word(300) + Word(350) + Word(400) + Word(800) + Word(40) + Bytes{8};
  EXPECT_EQ(BlockImage(form.LeftTape, 1), Bytes{0x11} + timings + Word(1000) + U24(4) + A);
  EXPECT_EQ(BlockImage(form.LeftTape, 2), text);
  EXPECT_EQ(BlockImage(form.LeftTape, 3), Bytes{0x11} + timings + Word(500) + U24(3) + B);
  EXPECT_EQ(BlockImage(form.LeftTape, 4), last);
  EXPECT_EQ(form.RightTape.Image, right);
  EXPECT_TRUE(form.LeftWindow.Modified);
  EXPECT_EQ(form.LeftWindow.Descriptions[2], "3  Turbo loading data ");
  // The cursor is where it was.
  EXPECT_EQ(form.CurrentWindow, &form.RightWindow);
  EXPECT_EQ(form.CurrentTape, &form.RightTape);
  EXPECT_EQ(form.CurrentBlock, 1);
  // and the panel shows the cursor block again.
  EXPECT_EQ(form.Panel.Tape, &form.RightTape);
  EXPECT_EQ(form.Panel.Block, 1);
}

TEST_F(CopyTimingsTest, EveryBlockTakesTheCursorsFieldsAndAFailureGoesOn) {
  // Generalized data of 2-bit symbols 0..2: an empty block takes no data
  // table, a block holding symbol 3 fails, the next one still converts.
  Open(form.LeftWindow, TapeBuilder().Standard(1, {}).Standard(2, {0xFF}).Standard(3, {0x24}));
  Cursor(TapeBuilder().Standard(9, {0x24}), 3, {"", "", "", "", "", "", "9"});
  form.Panel.Memo1.Text = "0: 0; 500";
  form.Panel.Memo2.Text = "0, 10";
  form.Panel.Memo3.Text = "0: 0; 100\r\n1: 0; 200\r\n2: 0; 300";
  Select({1, 2, 3});
  const Bytes failing = BlockImage(form.LeftTape, 2);
  form.MenuClick(TMenu::Left, TCommand::SetSelectionTimings);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Data symbol 3 at offset 0 is not defined in the symbol table",
                                  TitleInputError}}));
  EXPECT_EQ(form.LeftTape.BlockId(1), idGeneralizedData);
  EXPECT_EQ(BlockImage(form.LeftTape, 2), failing);
  EXPECT_EQ(form.LeftTape.BlockId(3), idGeneralizedData);
  const Bytes table = Bytes{0} + Word(100) + Bytes{0} + Word(200) + Bytes{0} + Word(300);
  const Bytes fields3 = DWord(14 + 3 + 3 + 9 + 1) + Word(3) + DWord(1) + Bytes{1, 1} + DWord(4) + Bytes{1, 3};
  const Bytes pilot = Bytes{0} + Word(500) + Bytes{0} + Word(10);
  EXPECT_EQ(BlockImage(form.LeftTape, 3), Bytes{0x19} + fields3 + pilot + table + Bytes{0x24});
  const Bytes fields1 = DWord(14 + 3 + 3) + Word(1) + DWord(1) + Bytes{1, 1} + DWord(0) + Bytes{0, 0};
  EXPECT_EQ(BlockImage(form.LeftTape, 1), Bytes{0x19} + fields1 + pilot);
}

TEST_F(CopyTimingsTest, NothingHappensWithoutADataBlockUnderTheCursorOrWhenLocked) {
  Open(form.LeftWindow, TapeBuilder().Standard(1000, A).Standard(500, B));
  Select({1, 2});
  const Bytes image = form.LeftTape.Image;
  Cursor(TapeBuilder().Group("g").GroupEnd(), 1, {"1", "1", "1", "1", "1", "1", "1"});
  form.MenuClick(TMenu::Left, TCommand::SetSelectionTimings);
  EXPECT_EQ(form.LeftTape.Image, image);
  EXPECT_FALSE(form.LeftWindow.Modified);

  // A data block under the cursor: the side without a selection is left alone.
  Cursor(TapeBuilder().Standard(9, A), 1, {"1", "1", "1", "1", "1", "1", "1"});
  const Bytes right = form.RightTape.Image;
  form.MenuClick(TMenu::Right, TCommand::SetSelectionTimings);
  EXPECT_EQ(form.RightTape.Image, right);
  EXPECT_FALSE(form.RightWindow.Modified);

  form.Settings.EditingUnlocked = false;
  form.CopyTimingsClick(form.LeftWindow);
  EXPECT_EQ(form.LeftTape.Image, image);
  EXPECT_EQ(dialogs.Messages(), std::vector<TShown>{});
}
