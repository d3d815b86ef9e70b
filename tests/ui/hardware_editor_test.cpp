/*
 * Drives the editor for hardware type blocks, ID 0x33, through its control handlers, with no real
 * window events. Filling it turns the block into list lines and a WorkingBody of one count byte
 * and three bytes per entry. A click copies the chosen entry into the two combo boxes and the
 * radio group; Button4 writes these back over the entry, Button5 inserts them as a new one and
 * Button6 removes the entry. The tests check that list and WorkingBody stay in step, so control
 * values must be set before the handler that reads them is called.
 */
#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"
#include "support/tape_from_bytes.h"
#include "ui/block_panel.h"
#include "ui/hardware_tables.h"

namespace {

// A hardware type block of the given (type, ID, status) entries.
Bytes HardwareBody(const std::vector<Bytes>& entries) {
  // The count is a single byte, so a list of more than 255 entries would wrap here.
  Bytes body{static_cast<uint8_t>(entries.size())};
  for (const Bytes& entry : entries) body = body + entry;
  return body;
}

class HardwareEditorTest : public ::testing::Test {
 protected:
  // Loads a tape of one hardware type block and fills the editor from it.
  void Show(const std::vector<Bytes>& entries) {
    // A failed ASSERT leaves only Show; the calling test is marked as failed but runs on.
    ASSERT_EQ(LoadBytes(tape, TapeBuilder().Raw(0x33, HardwareBody(entries)).File()), 0);
    panel.FillHardwareType(tape, 1);
    panel.Button1.Enabled = panel.Button2.Enabled = false;  // as showing a block leaves them
  }
  void Click(int line) {
    // The index goes first because the handler takes the clicked line from it.
    panel.ListBox1.ItemIndex = line;
    panel.ListBox1Click();
  }

  TTape tape;
  TBlockPanel panel;
};

TEST(HardwareTables, LastIdsNameTheLastHardwareOfEachType) {
  for (int type = 0; type < HardwareTypeCount; ++type) {
    SCOPED_TRACE(type);
    // IDs count from 0, so a last ID of 45 goes with 46 names.
    EXPECT_EQ(LastHardwareId[type] + 1u, HardwareNames()[type].size());
  }
  EXPECT_EQ(HardwareNames()[0][45], "ZX-97");
  EXPECT_EQ(HardwareNames()[3][4], "AY ACB stereo (A+C=left, B+C=right); Melodik");
  EXPECT_EQ(HardwareNames()[16][3], "Lambda Colour");
}

TEST_F(HardwareEditorTest, FillShowsOneLinePerEntryAndUnknownsAsSuch) {
  const TSettings hex{.ShowHex = true};
  panel.Settings = &hex;
  // One entry for each way a line can read: known, type unknown, ID past the type's last (16 ends
  // at 3), status unknown, and the highest known status. ShowHex turns type 17 into "11".
  Show({{0, 1, 1}, {17, 0, 0}, {16, 4, 1}, {4, 0, 9}, {9, 0, 3}});
  EXPECT_EQ(panel.ListBox1.Items, (std::vector<std::string>{
                                      "Uses ZX Spectrum 48k, Plus",
                                      "<<< Unknown hardware type 11 >>>",
                                      "<<< Unknown Graphics ID 4 >>>",
                                      "<<< Unknown information about Kempston >>>",
                                      "Does not run ZX Printer, Alphacom 32 & compatibles",
                                  }));
  // Unknown values are only displayed differently; the bytes are kept as loaded.
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{0, 1, 1}, {17, 0, 0}, {16, 4, 1}, {4, 0, 9}, {9, 0, 3}}));
  EXPECT_EQ(panel.ComboBox3.Items.size(), 17u);
  EXPECT_EQ(panel.ComboBox3.ItemIndex, 0);
  EXPECT_EQ(panel.ComboBox4.Items.size(), 46u);
  EXPECT_EQ(panel.ComboBox4.ItemIndex, 0);
  EXPECT_EQ(panel.RadioGroup1.ItemIndex, 0);
  // Changing and removing need a selected line, inserting does not.
  EXPECT_FALSE(panel.Button4.Enabled);
  EXPECT_TRUE(panel.Button5.Enabled);
  EXPECT_FALSE(panel.Button6.Enabled);
}

TEST_F(HardwareEditorTest, ACountPastTheBlockEndTakesOnlyTheWholeEntries) {
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Raw(0x33, HardwareBody({{0, 1, 1}})).Pause(0).File()), 0);
  // A count of 3 claims 10 body bytes where the block has 4.
  tape.Body(1)[0] = 3;  // the next block's bytes are no entries
  panel.FillHardwareType(tape, 1);
  EXPECT_EQ(panel.ListBox1.Items, std::vector<std::string>{"Uses ZX Spectrum 48k, Plus"});
  // The working copy's count is brought down to the one entry taken.
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{0, 1, 1}}));
}

TEST_F(HardwareEditorTest, ClickShowsTheEntryOrTheFirstChoiceForWhatIsUnknown) {
  Show({{3, 4, 2}, {17, 5, 1}, {16, 4, 1}, {4, 2, 9}});
  struct Case {
    int line, type, name, status;
    size_t names;
  };
  // An unknown type falls back to type 0 with its 46 names, an unknown ID to name 0 and an unknown
  // status to 0. Values that are known stay, such as status 1 of {17, 5, 1}.
  for (const Case& c :
       {Case{0, 3, 4, 2, 13}, Case{1, 0, 0, 1, 46}, Case{2, 16, 0, 1, 4}, Case{3, 4, 2, 0, 5}}) {
    SCOPED_TRACE(c.line);
    panel.ListBox1MouseDown();
    Click(c.line);
    EXPECT_EQ(panel.ComboBox3.ItemIndex, c.type);
    EXPECT_EQ(panel.ComboBox4.Items.size(), c.names);
    EXPECT_EQ(panel.ComboBox4.ItemIndex, c.name);
    EXPECT_EQ(panel.RadioGroup1.ItemIndex, c.status);
    EXPECT_TRUE(panel.Button4.Enabled && panel.Button6.Enabled);
  }
}

TEST_F(HardwareEditorTest, ChangeStoresWhatTheControlsShow) {
  Show({{1, 0, 1}, {17, 3, 2}});
  Click(1);
  // Makes sure that it is the change, not the click, that enables the two buttons.
  ASSERT_FALSE(panel.Button1.Enabled || panel.Button2.Enabled);
  panel.Button4Click();  // the unknown type shows as "Computers" and so is stored as type 0
  // ID 3 is lost along with type 17, while status 2 was shown as it is and survives.
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{1, 0, 1}, {0, 0, 2}}));
  EXPECT_EQ(panel.ListBox1.Items[1], "Runs but does not use ZX Spectrum 16k");
  EXPECT_TRUE(panel.Button1.Enabled && panel.Button2.Enabled);

  panel.ComboBox3.ItemIndex = 5;
  // Refills the names for the new type and goes back to the first, so the name has to be chosen
  // after this call.
  panel.ComboBox3Change();
  EXPECT_EQ(panel.ComboBox4.Items, (std::vector<std::string>{"AMX mouse", "Kempston mouse"}));
  EXPECT_EQ(panel.ComboBox4.ItemIndex, 0);
  panel.ComboBox4.ItemIndex = 1;
  panel.RadioGroup1.ItemIndex = 3;
  panel.Button4Click();
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{1, 0, 1}, {5, 1, 3}}));
  EXPECT_EQ(panel.ListBox1.Items[1], "Does not run Kempston mouse");
}

TEST_F(HardwareEditorTest, InsertGoesInFrontOfTheSelectionOrAtTheEndUpTo255Entries) {
  Show({{1, 0, 1}, {2, 1, 1}});
  panel.ComboBox3.ItemIndex = 4;
  panel.ComboBox3Change();
  panel.Button5Click();
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{1, 0, 1}, {2, 1, 1}, {4, 0, 0}}));
  EXPECT_EQ(panel.ListBox1.Items[2], "Runs but may not use Kempston");
  // Appending selects nothing, so a further insert would append too.
  EXPECT_EQ(panel.ListBox1.ItemIndex, -1);

  Click(1);
  panel.RadioGroup1.ItemIndex = 1;
  panel.Button5Click();
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{1, 0, 1}, {2, 1, 1}, {2, 1, 1}, {4, 0, 0}}));
  EXPECT_EQ(panel.ListBox1.Items.size(), 4u);

  while (panel.ListBox1.Items.size() < 255) panel.Button5Click();
  const Bytes full = panel.WorkingBody;
  EXPECT_EQ(full[0], 255);
  EXPECT_EQ(full.size(), 1u + 3 * 255);
  // A 256th entry would not fit the count byte; the insert leaves everything as it was.
  panel.Button5Click();
  EXPECT_EQ(panel.WorkingBody, full);
  EXPECT_EQ(panel.ListBox1.Items.size(), 255u);
}

TEST_F(HardwareEditorTest, RemoveSelectsTheEntryThatTookItsPlace) {
  Show({{1, 0, 1}, {2, 1, 1}, {4, 2, 3}});
  Click(1);
  panel.Button6Click();
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{1, 0, 1}, {4, 2, 3}}));
  // The index stays at 1, which is now the former third entry.
  EXPECT_EQ(panel.ListBox1.ItemIndex, 1);
  EXPECT_EQ(panel.ComboBox3.ItemIndex, 4);  // shown as by a click
  EXPECT_EQ(panel.RadioGroup1.ItemIndex, 3);

  panel.Button6Click();  // the last one: the new last is selected
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{1, 0, 1}}));
  EXPECT_EQ(panel.ListBox1.ItemIndex, 0);
  EXPECT_EQ(panel.ComboBox3.ItemIndex, 1);

  panel.Button6Click();  // the only one: nothing left to select
  // An empty list still keeps its count byte.
  EXPECT_EQ(panel.WorkingBody, Bytes{0});
  EXPECT_TRUE(panel.ListBox1.Items.empty());
  EXPECT_EQ(panel.ListBox1.ItemIndex, -1);
  EXPECT_FALSE(panel.Button4.Enabled || panel.Button6.Enabled);
  EXPECT_TRUE(panel.Button5.Enabled);
}

TEST_F(HardwareEditorTest, PressBelowTheLinesClearsTheSelection) {
  Show({{1, 0, 1}});
  Click(0);
  // No click follows a press below the lines, so the selection cleared by the press stays cleared.
  panel.ListBox1MouseDown();
  EXPECT_EQ(panel.ListBox1.ItemIndex, -1);
  EXPECT_FALSE(panel.Button4.Enabled || panel.Button6.Enabled);
  panel.Button4Click();  // nothing selected: nothing to change
  panel.Button6Click();
  EXPECT_EQ(panel.WorkingBody, HardwareBody({{1, 0, 1}}));
}

}  // namespace
