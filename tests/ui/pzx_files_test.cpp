// PZX files in the main window: dropped and opened like any tape, and saved
// as PZX when the name chosen ends in ".pzx", after the warning about what
// PZX cannot hold.
#include <filesystem>

#include "ui_fixture.h"

namespace pzx_files_test {

TEST_F(UiTest, PzxDroppedOpensAndSavedAsPzx) {
  TTapeWindow& w = form.LeftWindow;
  form.DropFiles(w, {"tests/data/pzx_every_block.pzx"}, false, 0);
  EXPECT_TRUE(dialogs.Shown.empty());
  EXPECT_EQ(form.LeftTape.BlockId(3), 0x10);  // the Standard speed block the PZX holds
  EXPECT_FALSE(w.Modified);

  // A Hardware type block is added, then the tape is saved as PZX.
  form.LeftTape.InsertBlocksFrom(form.LeftTape, 1, 1, 0);
  Open(form.RightWindow, TapeBuilder().Raw(0x33, Bytes{1, 0, 0, 1}).Pause(5));
  const std::string name = Dir.Path("saved.pzx");
  dialogs.Shown.clear();
  dialogs.FileNames.push_back(name);
  form.MenuClick(TMenu::Right, TCommand::SaveAs);
  ASSERT_EQ(dialogs.Shown.size(), 2u);
  EXPECT_EQ(
      dialogs.Shown[1],
      (TShown{"message", "PZX cannot hold these blocks, which are left out: Hardware type.", "Warning"}));
  const Bytes written = ReadFile(name);
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(std::string(written.begin(), written.begin() + 4), "PZXT");
  EXPECT_FALSE(form.RightWindow.Modified);
  EXPECT_EQ(form.RightTape.LoadedMinor, -1);

  // Shift drops append the PZX file's blocks.
  form.DropFiles(form.RightWindow, {name}, true, -1);
  EXPECT_EQ(form.RightTape.BlockId(form.RightTape.LastBlock), 0x20);
}

}  // namespace pzx_files_test
