// Opening the Data Window from the main window and writing its data back:
// the views chosen, the radix kept apart, the commit-first rule, the checks
// before the write-back, and the joined selection that is never written.
#include <numeric>

#include "tape/catalogue.h"
#include "ui_fixture.h"
#include "views/data_window_open.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Standard data with a flag byte and a correct XOR checksum.
Bytes WithChecksum(uint8_t flag, Bytes body) {
  Bytes data{flag};
  data.insert(data.end(), body.begin(), body.end());
  data.push_back(std::accumulate(data.begin(), data.end(), uint8_t(0), std::bit_xor<uint8_t>()));
  return data;
}

Bytes StoredData(const TTape& tape, int block) {
  const TBlockBytes stored = BlockBytes(tape, block);
  return stored.Bytes;
}

// What a user does in the dump to type hexadecimal digits over the byte at
// index: both hide options off (the dump is editable only then), the cursor
// moved there, then the digits.
void TypeHex(TDataW& window, int index, const std::string& digits) {
  window.HideFlagBox.Checked = false;
  window.HideFlagClick(false);
  window.HideChecksumBox.Checked = false;
  window.HideChecksumClick(false);
  window.DumpKeyDown(TDumpKey::Home);
  for (int i = 0; i < index; ++i) window.DumpKeyDown(TDumpKey::Right);
  for (char digit : digits) window.DumpKeyPress(uint8_t(digit));
}

// The user types each pair into "Skip first" and "Skip last" and presses
// OK, until one is accepted; running out presses Cancel.
void TypeSkips(TScriptedDialogs& dialogs, std::vector<std::pair<std::string, std::string>> typed) {
  dialogs.ViewSelectedAnswer = [&dialogs, typed](TViewSelDlg& dialog) {
    for (const auto& [first, last] : typed) {
      dialog.SkipFirstEdit.Text = first;
      dialog.SkipLastEdit.Text = last;
      const std::optional<TDataMessage> refusal = dialog.OKClick();
      if (!refusal) return true;
      dialogs.Message(refusal->Text, refusal->Title);
    }
    return false;
  };
}

class DataWindowCommands : public UiTest {
 protected:
  // Opens the builder's tape into the left window with the cursor on block.
  void OpenAt(const TapeBuilder& builder, int block) {
    Open(form.LeftWindow, builder);
    form.SelectLine(form.LeftWindow, form.LeftWindow.LineOfBlock(block));
    // The panel shows the block with nothing to commit.
    form.Panel.Button1.Enabled = form.Panel.Button2.Enabled = false;
  }
  std::vector<TShown> DataWindowsShown() const {
    std::vector<TShown> shown;
    for (const TShown& s : dialogs.Shown)
      if (s.Kind == "data window") shown.push_back(s);
    return shown;
  }
};

TEST_F(DataWindowCommands, AnEditedByteIsWrittenBackAndTheLineShowsTheBadChecksum) {
  OpenAt(TapeBuilder().Standard(1000, WithChecksum(0xFF, {1, 2, 3})), 1);
  ASSERT_EQ(form.LeftWindow.Look(1).Color, 0u) << "the checksum verifies before the edit";

  bool okEnabled = false;
  dialogs.DataWindowActions.push_back([&](TDataW& window) {
    TypeHex(window, 2, "AA");
    okEnabled = window.OkButton.Enabled;
    return true;
  });
  form.OpenDataWindow(-1);

  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(StoredData(form.LeftTape, 1), (Bytes{0xFF, 1, 0xAA, 3, 0xFF ^ 1 ^ 2 ^ 3}));
  EXPECT_NE(form.LeftWindow.Look(1).Color, 0u) << "the stored checksum no longer verifies";
  EXPECT_TRUE(form.LeftWindow.Modified);
  EXPECT_FALSE(form.Panel.Button1.Enabled);
  EXPECT_FALSE(form.Panel.Button2.Enabled);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(DataWindowCommands, CancelWritesNothing) {
  OpenAt(TapeBuilder().Standard(1000, WithChecksum(0xFF, {1, 2, 3})), 1);
  const TWindowState before = StateOf(form.LeftWindow);
  dialogs.DataWindowActions.push_back([](TDataW& window) {
    TypeHex(window, 1, "00");
    return false;
  });
  form.OpenDataWindow(-1);
  EXPECT_EQ(StateOf(form.LeftWindow), before);
  EXPECT_EQ(DataWindowsShown().size(), 1u);
}

// A check that fails shows its message and the window again as the user left
// it; Cancel then leaves the block as it was.
TEST_F(DataWindowCommands, StandardDataWithAPartialLastByteIsRefusedAndTheWindowShownAgain) {
  OpenAt(TapeBuilder().Standard(1000, WithChecksum(0xFF, {1, 2, 3})), 1);
  const TWindowState before = StateOf(form.LeftWindow);
  int bitsWhenShownAgain = 0;
  dialogs.DataWindowActions.push_back([](TDataW& window) {
    window.LastByteMaskClick(7);
    return true;
  });
  dialogs.DataWindowActions.push_back([&](TDataW& window) {
    bitsWhenShownAgain = window.RawLastBits;
    return false;
  });
  form.OpenDataWindow(-1);

  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Standard speed data must have the last byte 8-bit long",
                                  "Data modification error"}}));
  EXPECT_EQ(DataWindowsShown().size(), 2u);
  EXPECT_EQ(bitsWhenShownAgain, 7);
  EXPECT_EQ(StateOf(form.LeftWindow), before);
}

TEST_F(DataWindowCommands, TurboDataKeepsAPartialLastByte) {
  OpenAt(TapeBuilder().Turbo({0xFF, 0x12, 0x34}), 1);
  dialogs.DataWindowActions.push_back([](TDataW& window) {
    window.LastByteMaskClick(3);
    return true;
  });
  form.OpenDataWindow(-1);
  const TDataLocation where = form.LeftTape.LocateData(1);
  EXPECT_EQ(StoredData(form.LeftTape, 1), (Bytes{0xFF, 0x12, 0x20}));
  EXPECT_EQ(where.LastBits, 3);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The Data Window keeps a radix of its own: hexadecimal at first, then what
// the user last chose in it, while the main window keeps its own.
TEST_F(DataWindowCommands, TheWindowsRadixIsKeptApartFromTheMainWindows) {
  OpenAt(TapeBuilder().Standard(1000, WithChecksum(0xFF, {1, 2, 3})), 1);
  bool hexWhileShown = false;
  dialogs.DataWindowActions.push_back([&](TDataW& window) {
    hexWhileShown = window.ShowHex;
    window.RadixClick();
    return false;
  });
  form.OpenDataWindow(-1);
  EXPECT_TRUE(hexWhileShown);
  EXPECT_FALSE(form.Settings.ShowHex);
  EXPECT_FALSE(form.DataW.ShowHex);

  form.OpenDataWindow(-1);
  const std::vector<TShown> shown = DataWindowsShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Title, "Hex");
  EXPECT_EQ(shown[1].Title, "Dec");
  EXPECT_FALSE(form.Settings.ShowHex);
}

// The view each way of opening chooses, through the main window's commands.
TEST_F(DataWindowCommands, DoubleClickAndViewAsOpenTheirViews) {
  Bytes screen(6914, 0x38);
  screen[0] = 0xFF;
  const Bytes header =
      WithChecksum(0, {3, 'n', 'a', 'm', 'e', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0x1B, 0, 0x40, 0, 0x80});
  OpenAt(TapeBuilder().Standard(1000, header).Standard(1000, screen).Pause(100), 2);
  form.WDblClick(form.LeftWindow);
  form.SelectLine(form.LeftWindow, 0);
  form.WDblClick(form.LeftWindow);
  form.SelectLine(form.LeftWindow, 2);
  form.WDblClick(form.LeftWindow);  // a Pause block: nothing
  form.SelectLine(form.LeftWindow, 1);
  form.MenuClick(TMenu::Block, TCommand::View, dvSystemVariables);

  const std::vector<TShown> shown = DataWindowsShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].Text, "Screen");
  EXPECT_EQ(shown[1].Text, "Header");
  EXPECT_EQ(shown[2].Text, "System variables");
}

// A panel whose edits cannot be committed keeps the Data Window closed, so
// that the block the window would show is the one the panel claims.
TEST_F(DataWindowCommands, AFailedCommitOfThePanelOpensNothing) {
  OpenAt(TapeBuilder().Standard(1000, WithChecksum(0xFF, {1, 2, 3})), 1);
  form.Panel.Edit7.Text = "not a pause";
  form.Panel.Edit7.Modified = true;
  form.Panel.Button1.Enabled = true;
  dialogs.DataWindowActions.push_back([](TDataW&) { return true; });
  form.OpenDataWindow(-1);
  EXPECT_TRUE(DataWindowsShown().empty());
}

// A selected, collapsed group stands for its data blocks; each gives up the
// bytes to skip, and the joined data is only shown: OK never lights up and
// nothing is written, while the lock comes back as it was.
TEST_F(DataWindowCommands, ViewSelectedAsOneJoinsTheGroupsBlocksWithoutWritingBack) {
  Bytes screen(6914, 0);
  screen[0] = 0xFF;
  const Bytes header =
      WithChecksum(0, {3, 's', 'c', 'r', 'e', 'e', 'n', ' ', ' ', ' ', ' ', 0, 0x1B, 0, 0x40, 0, 0x80});
  Open(form.LeftWindow,
       TapeBuilder().Pause(5).Group("loader").Standard(1000, header).Standard(1000, screen).GroupEnd());
  form.LeftWindow.Look(2).Flags |= bfSelected | bfCollapsed;
  form.LeftWindow.RefreshLines(false);
  form.Panel.Button1.Enabled = false;
  const TWindowState before = StateOf(form.LeftWindow);

  TypeSkips(dialogs, {{"65536", "0"}, {"1", "1"}});
  int32_t length = 0;
  bool unlockedWhileShown = true, okEnabled = true;
  dialogs.DataWindowActions.push_back([&](TDataW& window) {
    length = window.RawLength;
    unlockedWhileShown = window.EditingUnlocked;
    window.ByteAddClick();
    okEnabled = window.OkButton.Enabled;
    return true;
  });
  form.MenuClick(TMenu::Block, TCommand::ViewSelectedAsOne);

  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].Title, "Convert error");
  const std::vector<TShown> shown = DataWindowsShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Dump");
  EXPECT_EQ(length, 17 + 6912);
  EXPECT_FALSE(unlockedWhileShown);
  EXPECT_FALSE(okEnabled);
  EXPECT_TRUE(form.Settings.EditingUnlocked);
  EXPECT_EQ(StateOf(form.LeftWindow), before);
  EXPECT_EQ(form.ViewSelDlg->SkipFirst, 1);
}

TEST_F(DataWindowCommands, ViewSelectedAsOneWithoutSelectedDataOrCancelledOpensNothing) {
  Open(form.LeftWindow, TapeBuilder().Standard(1000, {0xFF, 1, 0xFE}).Pause(5));
  form.LeftWindow.Look(2).Flags |= bfSelected;  // the Pause block only
  TypeSkips(dialogs, {{"0", "0"}});
  form.ViewSelectedAsOne();
  TypeSkips(dialogs, {});
  form.ViewSelectedAsOne();  // Cancel
  EXPECT_TRUE(DataWindowsShown().empty());
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
