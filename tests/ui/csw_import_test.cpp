// "CSW recording...": importing a CSW file as a CSW recording block, the
// messages of files that cannot be imported, and the block at the cursor.
#include "ui_fixture.h"

namespace {

// The 22 characters and the closing 0x1A open both headers built below. The file of forty 'C'
// bytes agrees with them in its first byte only, so it is refused before any version is looked at.
const Bytes Signature = {'C', 'o', 'm', 'p', 'r', 'e', 's', 's', 'e', 'd', ' ', 'S',
                         'q', 'u', 'a', 'r', 'e', ' ', 'W', 'a', 'v', 'e', 0x1A};
// Three pulses: 5, 10000 and 7 samples.
const Bytes ThreePulses = {5, 0, 0x10, 0x27, 0, 0, 7};

// A version 1 header carries a 16-bit rate and no pulse total, so the total in the block made has
// to come from counting the data.
Bytes Csw1(uint8_t minor, const Bytes& data, uint8_t flags = 0) {
  return Signature + Bytes{1, minor} + Word(22050) + Bytes{1, flags, 0, 0, 0} + data;
}

// The total is written as given and not counted from the data, which lets a case claim four pulses
// over data that holds three.
Bytes Csw2(uint32_t total, const Bytes& data) {
  return Signature + Bytes{2, 0} + DWord(44100) + DWord(total) + Bytes{1, 0, 0} + Bytes(16, 'x') + data;
}

}  // namespace

TEST_F(UiTest, ImportingCswFiles) {
  struct TCase {
    const char* what;
    Bytes file;
    uint32_t rate;  // of the block made; 0: nothing is added
    TShown message;
  };
  // In the last case the zero byte announces a 32-bit pulse length, but only two of its four bytes
  // follow.
  const TCase cases[] = {
      {"version 2", Csw2(3, ThreePulses), 44100, {}},
      {"version 1.01 with its polarity bit", Csw1(1, ThreePulses, 1), 22050, {}},
      {"not a CSW file", Bytes(40, 'C'), 0, {"message", "This is not a CSW file", "Load error"}},
      {"version 1.02", Csw1(2, ThreePulses), 0, {"message", "Unsupported CSW version", "Load error"}},
      {"a total the data does not hold",
       Csw2(4, ThreePulses),
       0,
       {"message", "Wrong number of pulses", "CSW error"}},
      {"an incomplete last pulse",
       Csw1(0, {0, 0x10, 0x27}),
       0,
       {"message", "Incomplete last pulse", "CSW error"}},
  };
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(2));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = Dir.Path(std::string(c.what) + ".csw");
    WriteFile(name, c.file);
    dialogs.FileNames.push_back(name);
    dialogs.Shown.clear();
    const TWindowState before = StateOf(w);
    form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 8);
    ASSERT_FALSE(dialogs.Shown.empty());
    EXPECT_EQ(dialogs.Shown[0], (TShown{"open", "CSW files (*.csw)|*.CSW", ""}));
    if (c.rate == 0) {
      EXPECT_EQ(dialogs.Messages(), std::vector<TShown>{c.message});
      EXPECT_EQ(StateOf(w), before);
      continue;
    }
    EXPECT_TRUE(dialogs.Messages().empty());
    const int b = w.Tape.LastBlock;
    // Successful cases pile up in the same window: it starts with two pauses, so the blocks made
    // are 3 and then 4.
    ASSERT_EQ(b, static_cast<int>(before.Lines.size()) + 1);
    EXPECT_EQ(w.Tape.BlockId(b), 0x18);
    // Length counts the ID byte, which the body leaves out, hence one less.
    const Bytes body(w.Tape.Body(b), w.Tape.Body(b) + w.Tape.Blocks[b].Length - 1);
    // The length field is 17: ten bytes for pause, rate, compression type and pulse count, then
    // the seven of pulse data.
    EXPECT_EQ(body,
              DWord(10 + ThreePulses.size()) + Word(0) + U24(c.rate) + Bytes{1} + DWord(3) + ThreePulses);
    EXPECT_EQ(w.LineCount, b);
    EXPECT_TRUE(w.Modified);
  }

  // A cancelled dialog and a file that cannot be opened add nothing.
  dialogs.Shown.clear();
  const TWindowState before = StateOf(w);
  // With no file name queued the dialog counts as cancelled, so the single message expected below
  // comes from the second click.
  form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 8);
  const std::string missing = Dir.Path("missing.csw");
  dialogs.FileNames.push_back(missing);
  form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 8);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Cannot read file " + missing, "Load error"}}));
  EXPECT_EQ(StateOf(w), before);
}

TEST_F(UiTest, ACswRecordingInsertedAtTheCursor) {
  TTapeWindow& w = form.RightWindow;
  Open(w, Pauses(3));
  form.SelectLine(w, 2);
  form.CompareView = true;
  const std::string name = Dir.Path("rec.csw");
  WriteFile(name, Csw2(3, ThreePulses));
  dialogs.FileNames.push_back(name);
  form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 8);
  EXPECT_EQ(Tags(w.Tape), (std::vector<int>{1, 2, -0x18, 3}));
  EXPECT_EQ(form.CurrentBlock, 3);
  EXPECT_EQ(events.ShownBlocks.back(), 3);
  EXPECT_FALSE(form.CompareView);
  EXPECT_TRUE(w.Modified);
}
