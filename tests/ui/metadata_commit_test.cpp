// The metadata editors inside the main window: a block shown in the panel,
// changed through its editor, committed, and shown again from the tape.
#include "support/tape_builder.h"
#include "ui/trainer_records.h"
#include "ui_fixture.h"

namespace {

class MetadataCommitTest : public UiTest {
 protected:
  // Refers to the form's own panel, so the tests see the controls that the commit reads.
  TBlockPanel& panel = form.Panel;

  // Opens the tape in the left window and puts block 1 under the cursor.
  void Show(const TapeBuilder& builder) {
    Open(form.LeftWindow, builder);
    form.SelectLine(form.LeftWindow, form.LeftWindow.LineOfBlock(1));
  }
  // Returns a copy of block 1 as the tape now stores it, without the ID byte in front. Length
  // counts that byte, so a block of length 5 gives 4 bytes. Call it after the commit, as the image
  // changes with it.
  Bytes Body() const {
    const TTape& tape = form.LeftTape;
    return Bytes(tape.Image.begin() + tape.Blocks[1].Offset + 1,
                 tape.Image.begin() + tape.Blocks[1].Offset + tape.Blocks[1].Length);
  }
};

TEST_F(MetadataCommitTest, AHardwareEntryInsertedIsStoredAndShownAgain) {
  Show(TapeBuilder().Raw(0x33, Bytes{1, 0, 1, 1}).Pause(0));
  ASSERT_EQ(panel.ListBox1.Items, std::vector<std::string>{"Uses ZX Spectrum 48k, Plus"});
  panel.ComboBox3.ItemIndex = 4;
  // Setting ItemIndex in code does not run the handler, so the test calls it as a user's choice
  // would.
  panel.ComboBox3Change();
  panel.Button5Click();
  ASSERT_TRUE(panel.Button1.Enabled);
  EXPECT_TRUE(form.Button1Click());
  // The leading count goes from 1 to 2, and the new three-byte entry starts with 4, the index
  // chosen above.
  EXPECT_EQ(Body(), (Bytes{2, 0, 1, 1, 4, 0, 0}));
  EXPECT_EQ(panel.ListBox1.Items,
            (std::vector<std::string>{"Uses ZX Spectrum 48k, Plus", "Runs but may not use Kempston"}));
  EXPECT_TRUE(form.LeftWindow.Modified);
}

TEST_F(MetadataCommitTest, ATrainerChangedIsStoredBehindTheGeneralDescription) {
  // The address is stored low byte first: 0xCB, 0x5C is 0x5CCB, or 23755. The name's length of 4
  // includes the carriage return, which the list does not show.
  const Bytes trainer{4, 'O', 'l', 'd', '\r', 1, 0x28, 0xCB, 0x5C, 0, 0};
  Show(TapeBuilder().Custom("POKEs", Bytes{4, 'G', 'a', 'm', 'e', 1} + trainer).Pause(0));
  ASSERT_EQ(panel.ListBox2.Items, std::vector<std::string>{"Trainer: Old"});
  panel.ListBox2.ItemIndex = 0;
  panel.ListBox2Click();
  EXPECT_EQ(panel.Memo3.Text, "POKE 23755,0");
  panel.Memo2.Text = "Lives";
  panel.Memo3.Text = "POKE 2:35899,?";
  // Puts the edited trainer back into the panel's list; the tape changes with Button1Click.
  panel.Button7Click();
  EXPECT_TRUE(form.Button1Click());
  const Bytes info =
      Bytes{4, 'G', 'a', 'm', 'e', 1, 5, 'L', 'i', 'v', 'e', 's', 1} + Bytes{0x32, 0x3B, 0x8C, 0, 0};
  const Bytes body = Body();
  // A custom info body starts with a 16-character identifier, followed by the data length. "Lives"
  // is one byte longer than the old name with its carriage return, so the length must grow from 17
  // to 18.
  EXPECT_EQ(Bytes(body.begin() + 16, body.end()), DWord(uint32_t(info.size())) + info);
  EXPECT_EQ(panel.ListBox2.Items, std::vector<std::string>{"Trainer: Lives"});
}

}  // namespace
