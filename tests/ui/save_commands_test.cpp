// Save and Save as: the check before writing, the version written, the
// question about deprecated blocks, and the window's state afterwards.
#include <filesystem>

#include "ui_fixture.h"

namespace {

// Drives saving through the menu and compares the bytes on disk with the tape's `Image`. The first
// test sends a table of tapes through Save as, each on a form of its own; the second walks one
// file through a disabled, a refused and a successful Save. Dialogs are answered from queues as
// soon as they open, so file names and answers must be queued before the click.
const char* const DeprecatedQuestion =
    "The tape has to be saved as version 1.20, but contains deprecated blocks. Save anyway?";

// A Set signal level block (1.20) and an Emulation info block (deprecated).
TapeBuilder Deprecated() { return TapeBuilder().Raw(0x2B, DWord(1) + Bytes{0}).Raw(0x34, Bytes(8, 0)); }

}  // namespace

TEST_F(UiTest, SaveAsPaths) {
  struct TCase {
    const char* what;
    TapeBuilder tape;
    std::optional<TAnswer> answer;  // to the deprecated-blocks question
    bool writable;                  // false: the chosen folder does not exist
    // Message boxes only: `Messages()` filters out questions, so the row answered No expects an
    // empty list.
    std::vector<TShown> messages;
    bool written;
    // Compared only when the file was written; the 0 in the other rows is never read.
    int minor;
  };
  const TCase cases[] = {
      {"plain blocks", Pauses(2), {}, true, {}, true, 0},
      {"a loop", TapeBuilder().Loop(2).Pause(1).LoopEnd(), {}, true, {}, true, 10},
      {"deprecated, saved anyway", Deprecated(), TAnswer::Yes, true, {}, true, 20},
      {"deprecated, not saved", Deprecated(), TAnswer::No, true, {}, false, 0},
      {"inconsistent",
       Pauses(1).Jump(0),
       {},
       true,
       {{"message", "Block 2: Wrong jump - infinite loop", "Consistency error"}},
       false,
       0},
      {"unwritable", Pauses(1), {}, false, {{"message", "Error writing the file ", "Save error"}}, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedDialogs script;
    TMainForm f(script);
    TTapeWindow& w = f.LeftWindow;
    f.OpenInto(w, f.RightWindow, Save("source.tzx", c.tape));
    // Without this a successful save could not be seen to clear the flag, nor a failed one to
    // leave it set.
    w.SetModified(true);
    const int loadedMinor = w.Tape.LoadedMinor;
    const std::string target = Dir.Path(c.writable ? std::string(c.what) + ".tzx" : "missing/x.tzx");
    // Drops anything shown while opening, so that index 0 below is the file dialog of Save as.
    script.Shown.clear();
    script.FileNames.push_back(target);
    if (c.answer) script.Answers.push_back(*c.answer);

    f.MenuClick(TMenu::Left, TCommand::SaveAs);
    ASSERT_FALSE(script.Shown.empty());
    EXPECT_EQ(script.Shown[0], (TShown{"save", "ZX Tape files (*.tzx)|*.TZX|PZX files (*.pzx)|*.PZX", ""}));
    EXPECT_TRUE(script.FileDialogs[0].OverwritePrompt);
    if (c.answer) {
      ASSERT_GE(script.Shown.size(), 2u);
      EXPECT_EQ(script.Shown[1], (TShown{"question", DeprecatedQuestion, "Consistency warning"}));
    }
    std::vector<TShown> messages = c.messages;
    // The path depends on the test's temporary folder, so the table holds only the fixed start of
    // the text.
    if (!c.writable) messages[0].Text += target;
    EXPECT_EQ(script.Messages(), messages);

    // The window keeps the chosen name whether or not the file was written.
    EXPECT_EQ(w.FileName, target);
    EXPECT_EQ(w.LabelText(), target);
    EXPECT_EQ(std::filesystem::exists(target), c.written);
    EXPECT_EQ(w.Modified, !c.written);
    EXPECT_EQ(w.LabelRed(), !c.written);
    EXPECT_EQ(f.MenuEnabled(TMenu::Left, TCommand::Save), !c.written);
    if (c.written) {
      EXPECT_EQ(ReadFile(target), w.Tape.Image);
      // Byte 9 of a TZX header is the minor version, after the 7-byte signature, the 0x1A marker
      // and the major version; the loop row gives 10, for 1.10.
      EXPECT_EQ(w.Tape.Image[9], c.minor);
      EXPECT_EQ(w.Tape.LoadedMinor, c.minor);
    } else {
      EXPECT_EQ(w.Tape.LoadedMinor, loadedMinor);
    }
  }
}

TEST_F(UiTest, SaveWritesOverTheFileAndKeepsABackup) {
  TTapeWindow& w = form.RightWindow;
  Open(w, Pauses(2));
  const std::string name = w.FileName;
  const Bytes previous = ReadFile(name);
  form.MenuClick(TMenu::Right, TCommand::Save);  // unmodified: disabled
  EXPECT_FALSE(std::filesystem::exists(name + ".bak"));

  form.AppendInto(w, form.LeftWindow, -1, Save("loop.tzx", TapeBuilder().Loop(1).LoopEnd()));
  dialogs.Shown.clear();
  // The loop of one repetition fails the check: nothing is written.
  form.MenuClick(TMenu::Right, TCommand::Save);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{
                {"message", "Block 3: Loop useless - number of repetitions is 1", "Consistency error"}}));
  EXPECT_EQ(ReadFile(name), previous);
  EXPECT_TRUE(w.Modified);

  // Changes the low byte of the repetition count directly in the tape. `Modified` is still set
  // from the append, so Save stays enabled.
  w.Tape.Body(3)[0] = 2;  // two repetitions
  form.MenuClick(TMenu::Right, TCommand::Save);
  EXPECT_EQ(ReadFile(name), w.Tape.Image);
  // The backup equals the file from before the append, because the refused save left that file
  // untouched.
  EXPECT_EQ(ReadFile(name + ".bak"), previous);
  EXPECT_EQ(w.Tape.LoadedMinor, 10);
  EXPECT_FALSE(w.Modified);
  EXPECT_FALSE(form.MenuEnabled(TMenu::Right, TCommand::Save));
  EXPECT_TRUE(form.MenuEnabled(TMenu::Right, TCommand::SaveAs));
}
