// Left/Right > "Import recording...": the blocks of a decoded recording
// added to a side's tape, the progress dialog and its Cancel, the report,
// and files that cannot be read.
#include "signal/wav.h"
#include "support/tape_from_bytes.h"
#include "tape/settings.h"
#include "ui_fixture.h"

namespace {

// A WAV rendering of two Standard speed blocks.
std::string Recording(const TempDir& dir) {
  const std::string tape = dir.Path("rec.tzx"), wav = dir.Path("rec.wav");
  TapeBuilder()
      .Standard(500, Checksummed({0xFF, 1, 2, 3}))
      .Standard(500, Checksummed({0xFF, 4, 5}))
      .Save(tape);
  TTape loaded;
  EXPECT_EQ(LoadInto(loaded, tape), 0);
  RenderWavFile(loaded, FileOptions(44100, TSettings{}), wav);
  return wav;
}

}  // namespace

TEST_F(UiTest, ImportingARecordingAddsItsBlocksAndShowsTheReport) {
  TTapeWindow& w = form.RightWindow;
  Open(w, Pauses(1));
  form.CompareView = true;
  dialogs.FileNames.push_back(Recording(Dir));
  form.MenuClick(TMenu::Right, TCommand::ImportRecording);
  ASSERT_FALSE(dialogs.Shown.empty());
  EXPECT_EQ(dialogs.Shown[0].Kind, "open");
  EXPECT_EQ(dialogs.Shown[1], (TShown{"progress", "", "Decoding..."}));
  EXPECT_FALSE(dialogs.ProgressShowing);
  EXPECT_EQ(dialogs.ProgressSteps.back(), 1.0);
  const std::vector<TShown> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Title, "Import recording");
  EXPECT_NE(messages[0].Text.find("\n  2  "), std::string::npos) << messages[0].Text;
  EXPECT_NE(messages[0].Text.find("every data block's checksum is good"), std::string::npos);
  ASSERT_EQ(w.Tape.LastBlock, 3);
  EXPECT_EQ(w.Tape.BlockId(2), 0x10);
  EXPECT_EQ(w.Tape.BlockId(3), 0x10);
  EXPECT_EQ(w.LineCount, 3);
  EXPECT_TRUE(w.Modified);
  EXPECT_FALSE(form.CompareView);

  // One step of the undo history takes the import back.
  EXPECT_EQ(form.UndoCaption(), "Undo Import recording");
  form.MenuClick(TMenu::Block, TCommand::Undo);
  EXPECT_EQ(w.Tape.LastBlock, 1);
  EXPECT_EQ(w.LineCount, 1);
}

TEST_F(UiTest, ACancelledOrRefusedImportAddsNothing) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(2));
  const TWindowState before = StateOf(w);
  const std::string wav = Recording(Dir);

  // Cancel in the progress dialog: no blocks, no report.
  dialogs.FileNames.push_back(wav);
  dialogs.CancelAtStep = 1;
  form.MenuClick(TMenu::Left, TCommand::ImportRecording);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_FALSE(dialogs.ProgressShowing);
  EXPECT_EQ(StateOf(w), before);
  EXPECT_EQ(form.UndoCaption(), "Undo");

  // The file dialog cancelled, and a file that is no recording.
  dialogs.CancelAtStep = 0;
  form.MenuClick(TMenu::Left, TCommand::ImportRecording);
  const std::string text = Dir.Path("notes.wav");
  WriteFile(text, Bytes{'n', 'o'});
  dialogs.FileNames.push_back(text);
  form.MenuClick(TMenu::Left, TCommand::ImportRecording);
  const std::vector<TShown> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Title, "Load error");
  EXPECT_EQ(messages[0].Text.rfind("Cannot read " + text + " as a recording", 0), 0u) << messages[0].Text;
  EXPECT_EQ(StateOf(w), before);

  // Locked editing: the item does nothing.
  form.StatusBarClick(3);
  dialogs.FileNames.push_back(wav);
  dialogs.Shown.clear();
  form.MenuClick(TMenu::Left, TCommand::ImportRecording);
  EXPECT_TRUE(dialogs.Shown.empty());
}
