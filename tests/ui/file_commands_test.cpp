// New, Open, Append, dropped files and files named at start: the questions,
// the messages with their titles, and what happens to the window's tape.
#include <filesystem>

#include "support/block_bodies.h"
#include "support/deflate.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"
#include "ui_fixture.h"

namespace {

// Asked in exactly this form before a tape is replaced; closing the program adds a line that names
// the side and the tape.
const char* const SaveQuestion = "The previous file is modified. Save?";

}  // namespace

TEST_F(UiTest, NewOnAnUnmodifiedWindowAsksNothing) {
  Open(form.LeftWindow, TapeBuilder().Pause(1).Pause(2));
  form.SelectLine(form.LeftWindow, 1);
  // Set beforehand so that the last check proves that New ends the compare view.
  form.CompareView = true;
  form.MenuClick(TMenu::Left, TCommand::New);
  EXPECT_TRUE(dialogs.Shown.empty());
  EXPECT_TRUE(form.LeftWindow.IsNew);
  EXPECT_EQ(form.LeftWindow.LabelText(), "new");
  EXPECT_EQ(form.LeftWindow.FileName, "");
  EXPECT_EQ(form.LeftWindow.LineCount, 0);
  EXPECT_EQ(form.LeftTape.LastBlock, 0);
  EXPECT_EQ(form.CurrentBlock, 0);
  // Block 0 stands for no block, so the block shown before has to be taken off the display.
  EXPECT_EQ(events.ShownBlocks.back(), 0);
  EXPECT_FALSE(form.CompareView);
}

// The result of AskSaveModified tells the calling command whether it may replace the tape. It is
// true after No or a finished save, and false after Cancel, which includes cancelling the Save
// dialog.
TEST_F(UiTest, AskSaveModifiedAnswers) {
  struct TCase {
    const char* what;
    TAnswer answer;
    bool named;                           // the tape has a file name
    // Only whether it holds a value matters: the path handed to the dialog is built from the
    // case's name further down.
    std::optional<std::string> saveName;  // answer of the Save dialog
    bool goesOn, fileWritten;
  };
  const TCase cases[] = {
      {"cancel", TAnswer::Cancel, true, {}, false, false},
      {"no", TAnswer::No, true, {}, true, false},
      {"yes, named", TAnswer::Yes, true, {}, true, true},
      {"yes, nameless, dialog cancelled", TAnswer::Yes, false, std::nullopt, false, false},
      {"yes, nameless, name chosen", TAnswer::Yes, false, "chosen.tzx", true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedDialogs script;
    TMainForm f(script);
    TTapeWindow& w = f.LeftWindow;
    const std::string target = Dir.Path(std::string("target-") + c.what + ".tzx");
    const std::string chosen = Dir.Path(std::string("chosen-") + c.what + ".tzx");
    // Nothing is opened here; the form's initial empty tape is marked modified by hand, and its
    // image is what a save must write.
    if (c.named) w.SetFileName(target);
    w.SetModified(true);
    script.Answers.push_back(c.answer);
    // Queued only for nameless tapes, since a tape with a file name is saved there without a
    // dialog.
    if (!c.named) script.FileNames.push_back(c.saveName ? std::optional<std::string>(chosen) : std::nullopt);

    EXPECT_EQ(f.AskSaveModified(w), c.goesOn);
    ASSERT_GE(script.Shown.size(), 1u);
    EXPECT_EQ(script.Shown[0], (TShown{"question", SaveQuestion, "Warning"}));
    if (!c.named && c.answer == TAnswer::Yes) {
      ASSERT_EQ(script.Shown.size(), 2u);
      EXPECT_EQ(script.Shown[1], (TShown{"save", "ZX Tape files (*.tzx)|*.TZX|PZX files (*.pzx)|*.PZX", ""}));
      EXPECT_TRUE(script.FileDialogs[0].OverwritePrompt);
      EXPECT_EQ(script.FileDialogs[0].DefaultExt, "");
    }
    const std::string written = c.named ? target : chosen;
    EXPECT_EQ(std::filesystem::exists(written), c.fileWritten);
    if (c.fileWritten) {
      // The save writes the tape's image byte for byte.
      EXPECT_EQ(ReadFile(written), f.LeftTape.Image);
    }
    // Saving before the tape is replaced leaves it marked modified.
    EXPECT_TRUE(w.Modified);
  }
}

TEST_F(UiTest, AFailedSaveBeforeReplacingStopsTheCommand) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1));
  // The folder does not exist, so the write fails after the user has answered Yes. New must then
  // stop, or the changes the user wanted to keep would be gone.
  w.SetFileName(Dir.Path("missing-folder/x.tzx"));
  w.SetModified(true);
  dialogs.Answers.push_back(TAnswer::Yes);
  form.MenuClick(TMenu::Left, TCommand::New);
  ASSERT_EQ(dialogs.Shown.size(), 2u);
  EXPECT_EQ(dialogs.Shown[1], (TShown{"message", "Error writing the file " + w.FileName, "Save error"}));
  EXPECT_EQ(form.LeftTape.LastBlock, 1);
  EXPECT_FALSE(w.IsNew);
}

TEST_F(UiTest, ACheckThatFailsBeforeReplacingStopsTheCommand) {
  TTapeWindow& w = form.LeftWindow;
  // A jump of 0 leads to the jump block itself. Loading such a tape only reports it, while saving
  // refuses it, and with the save the whole command stops.
  Open(w, TapeBuilder().Pause(1).Jump(0));
  w.SetModified(true);
  // Opening has already shown the same consistency message, which would otherwise be counted again
  // below.
  dialogs.Shown.clear();
  dialogs.Answers.push_back(TAnswer::Yes);
  // Read before the command, so that the comparison at the end shows that the refused save never
  // touched the file.
  const std::vector<uint8_t> before = ReadFile(w.FileName);
  form.ResetWindow(w, form.RightWindow);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Block 2: Wrong jump - infinite loop", "Consistency error"}}));
  EXPECT_EQ(form.LeftTape.LastBlock, 2);
  EXPECT_EQ(ReadFile(w.FileName), before);
}

TEST_F(UiTest, NewOnAModifiedNamelessTapeYesThenCancelChangesNothing) {
  TTapeWindow& w = form.RightWindow;
  Open(w, TapeBuilder().Pause(1).Pause(2));
  // Without a name, Yes has to go through the Save dialog, and the empty answer queued below
  // cancels it. Both dialogs are seen, yet the tape, its marks and its modified state stay.
  w.SetFileName("");
  w.SetModified(true);
  const TWindowState before = StateOf(w);
  dialogs.Answers.push_back(TAnswer::Yes);
  dialogs.FileNames.push_back(std::nullopt);
  form.MenuClick(TMenu::Right, TCommand::New);
  EXPECT_EQ(StateOf(w), before);
  EXPECT_EQ(dialogs.Shown.size(), 2u);
}

TEST_F(UiTest, OpenShowsTheDialogFirstAndCancellingDoesNothing) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1));
  w.SetModified(true);
  const TWindowState before = StateOf(w);
  // The tape is modified, but no question may come up: a user who picks no file loses nothing and
  // need not decide about saving.
  form.MenuClick(TMenu::Left, TCommand::Open);  // no file chosen
  ASSERT_EQ(dialogs.Shown.size(), 1u);
  EXPECT_EQ(dialogs.Shown[0].Kind, "open");
  EXPECT_EQ(dialogs.Shown[0].Text,
            "ZX Tape files (*.tzx), TAP files (*.tap), PZX files (*.pzx)|*.TZX;*.TAP;*.PZX|ZX Tape files "
            "(*.tzx)|*.TZX|TAP files (*.tap)|*.TAP|PZX files (*.pzx)|*.PZX");
  EXPECT_TRUE(dialogs.FileDialogs[0].FileMustExist);
  EXPECT_TRUE(dialogs.FileDialogs[0].PathMustExist);
  EXPECT_TRUE(dialogs.FileDialogs[0].HideReadOnly);
  EXPECT_EQ(StateOf(w), before);

  // Chosen file, then the question; No replaces the tape.
  dialogs.FileNames.push_back(Save("b.tzx", TapeBuilder().Pause(5).Pause(6)));
  dialogs.Answers.push_back(TAnswer::No);
  form.MenuClick(TMenu::Left, TCommand::Open);
  // The list was not cleared, so it still holds the cancelled dialog. The new entries are the
  // second dialog and then the question, in that order.
  ASSERT_EQ(dialogs.Shown.size(), 3u);
  EXPECT_EQ(dialogs.Shown[1].Kind, "open");
  EXPECT_EQ(dialogs.Shown[2], (TShown{"question", SaveQuestion, "Warning"}));
  EXPECT_EQ(form.LeftTape.LastBlock, 2);
  EXPECT_EQ(w.LabelText(), Dir.Path("b.tzx"));
  EXPECT_FALSE(w.Modified);
}

TEST_F(UiTest, LoadCodesAndTheirMessages) {
  const Bytes good = TapeBuilder().Pause(1).Pause(2).File();
  Bytes truncated = TapeBuilder().Pause(1).Pause(2).File();
  // Without its last byte the second pause is incomplete, so only the first block survives the
  // load.
  truncated.pop_back();
  Bytes badSignature = good;
  badSignature[0] = 'X';
  Bytes major2 = good;
  // Byte 8, right after the eight bytes of the signature, is the major version; byte 9 is the
  // minor one.
  major2[8] = 2;
  struct TCase {
    const char* name;
    Bytes bytes;
    // The number of blocks loaded, where -1 means that the load was refused and the previous tape
    // stays. Zero is a finished load: the one-byte TAP file cannot even hold a block length, yet
    // it replaces the tape with an empty one.
    int blocks;
    const char* message;
    const char* title;
    bool red;
  };
  // The builder's argument is the minor version, so 21 makes a 1.21 file, which loads in full with
  // a mere warning. The entry without a name stands for a file that does not exist.
  const TCase cases[] = {
      {"ok.tzx", good, 2, nullptr, nullptr, false},
      {"newer.tzx", TapeBuilder(21).Pause(1).Pause(2).File(), 2, "TZX file version is greater than 1.20.",
       "Warning", false},
      {"truncated.tzx", truncated, 1, "File corrupted and thus truncated on load.", "Warning", true},
      {"short.tap", Bytes{7}, 0, "File read error in TAP block - truncated.", "Warning", true},
      {"signature.tzx", badSignature, -1, "Unrecognized TZX signature.", "Load error", false},
      {"major.tzx", major2, -1, "Major version of the TZX file is different from 1.", "Load error", false},
      {"", {}, -1, "Cannot open file or read signature.", "Load error", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TScriptedDialogs script;
    TMainForm f(script);
    TTapeWindow& w = f.LeftWindow;
    // A tape that differs from all the files tried, with a cursor line set, so that any change
    // made by a refused load would show.
    const std::string previous = Dir.Path("previous.tzx");
    WriteFile(previous, TapeBuilder().Text("previous").File());
    f.OpenInto(w, f.RightWindow, previous);
    f.SelectLine(w, 0);
    f.CompareView = true;
    const TWindowState before = StateOf(w);

    const std::string name = Dir.Path(*c.name ? c.name : "no-such-file.tzx");
    // Nothing is written for the nameless case, so its path leads to no file.
    if (*c.name) WriteFile(name, c.bytes);
    f.OpenInto(w, f.RightWindow, name);

    std::vector<TShown> expected;
    // An error names the file on a line of its own.
    const std::string named = c.blocks < 0 ? "\n" + name : "";
    if (c.message) expected.push_back({"message", c.message + named, c.title});
    EXPECT_EQ(script.Shown, expected);
    if (c.blocks < 0) {
      EXPECT_EQ(StateOf(w), before);  // nothing loaded, the previous tape stays
    } else {
      EXPECT_EQ(f.LeftTape.LastBlock, c.blocks);
      EXPECT_EQ(w.LineCount, c.blocks);
      EXPECT_EQ(w.FileName, name);
      // A truncated load counts as modified although the user changed nothing, because the tape
      // now differs from its file. Replacing or closing it will then ask about saving.
      EXPECT_EQ(w.Modified, c.red);
      EXPECT_EQ(w.LabelRed(), c.red);
      EXPECT_FALSE(w.IsNew);
      EXPECT_EQ(w.CursorLine, -1);
    }
    // Whatever the code, the compare view ends and no block is shown.
    EXPECT_FALSE(f.CompareView);
    EXPECT_EQ(f.CurrentBlock, 0);
  }
}

TEST_F(UiTest, AFileThatCannotBeReadWholeResetsTheWindow) {
  // A good signature on a file too large to hold: code 19.
  const std::string name = Dir.Path("huge.tzx");
  WriteFile(name, TapeBuilder().Pause(1).File());
  // Ten bytes past 2 to the power of 31 is more than a signed 32-bit size can express. The start
  // of the file is still valid, so the signature is accepted and the failure comes later, when the
  // whole file is read.
  std::filesystem::resize_file(name, (uintmax_t(1) << 31) + 10);
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1).Pause(2));
  w.SetModified(true);
  // One answer is enough, as the question must not come a second time when the failed load resets
  // the window.
  dialogs.Answers = {TAnswer::No};
  form.OpenInto(w, form.RightWindow, name);
  // The question about the previous tape comes once, before the load.
  EXPECT_EQ(dialogs.Shown, (std::vector<TShown>{{"question", SaveQuestion, "Warning"},
                                                {"message", "File read error.\n" + name, "Load error"}}));
  // Unlike a refused signature, this failure does not bring the previous tape back: the window
  // ends up empty and new.
  EXPECT_TRUE(w.IsNew);
  EXPECT_EQ(form.LeftTape.LastBlock, 0);
}

TEST_F(UiTest, TheCheckAfterALoadOnlyInforms) {
  Open(form.RightWindow, TapeBuilder().Loop(1).Pause(1).LoopEnd());
  EXPECT_EQ(dialogs.Shown,
            (std::vector<TShown>{
                {"message", "Block 1: Loop useless - number of repetitions is 1", "Consistency error"}}));
  // The message does not undo the load; all three blocks stay.
  EXPECT_EQ(form.RightTape.LastBlock, 3);
  EXPECT_FALSE(form.RightWindow.IsNew);

  // An append is checked as well, as the whole tape it makes.
  Open(form.LeftWindow, TapeBuilder().Pause(1), "left.tzx");
  dialogs.Shown.clear();
  // The jump is block 1 in its own file but block 2 in the message, which shows that the joined
  // tape is checked and not the file by itself.
  form.AppendInto(form.LeftWindow, form.RightWindow, -1, Save("jump.tzx", TapeBuilder().Jump(0)));
  EXPECT_EQ(dialogs.Shown,
            (std::vector<TShown>{{"message", "Block 2: Wrong jump - infinite loop", "Consistency error"}}));
  EXPECT_EQ(form.LeftTape.LastBlock, 2);
}

TEST_F(UiTest, AppendInsertsTheFilesBlocksAndKeepsTheHeader) {
  TTapeWindow& w = form.LeftWindow;
  // The two files have different minor versions, 10 here and 20 in the appended one, so the
  // version byte checked below tells whose header was kept.
  Open(w, TapeBuilder(10).Pause(1).Pause(2).Pause(3));
  const std::string fileName = w.FileName;
  const std::string extra = Save("extra.tzx", TapeBuilder(20).Text("a").Text("b"));
  form.SelectLine(w, 1);

  // The position is a line counted from 0, so 2 means block 3; the appended blocks become 3 and 4
  // and the old block 3 becomes 5.
  form.AppendInto(w, form.RightWindow, 2, extra);  // in front of block 3
  EXPECT_TRUE(dialogs.Shown.empty());
  ASSERT_EQ(form.LeftTape.LastBlock, 5);
  EXPECT_EQ(form.LeftTape.Image[9], 10);  // the window's own header
  std::vector<int> ids;
  for (int b = 1; b <= 5; ++b) ids.push_back(form.LeftTape.BlockId(b));
  // 0x20 is a pause and 0x30 a text: two pauses, the two appended texts, then the third pause.
  EXPECT_EQ(ids, (std::vector<int>{0x20, 0x20, 0x30, 0x30, 0x20}));
  EXPECT_EQ(w.Descriptions[2], "3  Text: a");
  EXPECT_EQ(w.LineCount, 5);
  EXPECT_TRUE(w.Modified);
  EXPECT_TRUE(w.LabelRed());
  // An append changes the content but not the name, so a later save still goes to the window's own
  // file.
  EXPECT_EQ(w.FileName, fileName);
  EXPECT_EQ(w.CursorLine, -1);
  EXPECT_EQ(form.CurrentBlock, 0);

  dialogs.FileNames.push_back(extra);
  form.MenuClick(TMenu::Left, TCommand::AppendFile);  // at the end, no question
  // The one entry is the Open dialog. The window is modified by now, but an append replaces
  // nothing and so has no reason to ask.
  EXPECT_EQ(dialogs.Shown.size(), 1u);
  EXPECT_EQ(form.LeftTape.LastBlock, 7);
  EXPECT_EQ(form.LeftTape.BlockId(7), 0x30);
}

TEST_F(UiTest, AFailedAppendLeavesTheTapeAlone) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1));
  const TWindowState before = StateOf(w);
  const std::string bad = Dir.Path("bad.tzx");
  // Twelve bytes are enough to hold a signature, so the message is about a wrong one and not about
  // a file too short to read.
  WriteFile(bad, Bytes(12, 'x'));
  form.AppendInto(w, form.RightWindow, -1, bad);
  EXPECT_EQ(dialogs.Shown,
            (std::vector<TShown>{{"message", "Unrecognized TZX signature.\n" + bad, "Load error"}}));
  EXPECT_EQ(StateOf(w), before);

  // A truncated file appends what it holds, with its warning.
  Bytes truncated = TapeBuilder().Pause(7).Pause(8).File();
  truncated.pop_back();
  const std::string cut = Dir.Path("cut.tzx");
  WriteFile(cut, truncated);
  form.AppendInto(w, form.RightWindow, -1, cut);
  EXPECT_EQ(dialogs.Shown.back(),
            (TShown{"message", "File corrupted and thus truncated on load.", "Warning"}));
  // Of the two pauses in the cut file only the first is whole, so the tape grows from one block to
  // two.
  EXPECT_EQ(form.LeftTape.LastBlock, 2);
}

TEST_F(UiTest, DroppedFiles) {
  TTapeWindow& w = form.RightWindow;
  Open(w, TapeBuilder().Pause(1).Pause(2).Pause(3).Pause(4));
  const std::string a = Save("a.tzx", TapeBuilder().Text("x"));
  const std::string b = Save("b.tzx", TapeBuilder().Text("y").Text("z"));

  // Several files at once are refused as a whole; the first is not opened in their place.
  form.DropFiles(w, {a, b}, false, 0);
  EXPECT_EQ(dialogs.Shown,
            (std::vector<TShown>{{"message", "You can drop only one file at a time", "Vemblo"}}));
  EXPECT_EQ(form.RightTape.LastBlock, 4);

  form.DropFiles(w, {a}, true, 2);  // Shift: in front of the third line's block
  EXPECT_EQ(form.RightTape.LastBlock, 5);
  // The text takes the place of block 3 and the pause that was there moves to 4.
  EXPECT_EQ(form.RightTape.BlockId(3), 0x30);
  EXPECT_EQ(form.RightTape.BlockId(4), 0x20);
  form.DropFiles(w, {a}, true, -1);  // not on a line: at the end
  EXPECT_EQ(form.RightTape.BlockId(6), 0x30);

  // The two appends have marked the window modified, so opening a file in it now has to ask first.
  dialogs.Answers.push_back(TAnswer::No);
  form.DropFiles(w, {b}, false, 1);  // no Shift: opens, after the question
  EXPECT_EQ(dialogs.Shown.back(), (TShown{"question", SaveQuestion, "Warning"}));
  // The two texts of the dropped file replace all six blocks that were there.
  EXPECT_EQ(form.RightTape.LastBlock, 2);
  EXPECT_EQ(w.FileName, b);
}

TEST_F(UiTest, FilesNamedAtStartOpenLeftThenRight) {
  const std::string a = Save("a.tzx", TapeBuilder().Pause(1));
  const std::string b = Save("b.tap", TapeBuilder());
  // Saved above just to get a path, the file is overwritten with real TAP data: a length of 2,
  // then a flag byte and a checksum. With nothing in between the checksum equals the flag.
  WriteFile(b, Word(2) + Bytes{0xFF, 0xFF});
  // The third name is one more than there are windows and is passed over without a message.
  form.OpenCommandLine({a, b, a});
  EXPECT_EQ(form.LeftWindow.FileName, a);
  EXPECT_EQ(form.RightWindow.FileName, b);
  EXPECT_EQ(form.RightTape.LastBlock, 1);
  EXPECT_EQ(form.RightWindow.Descriptions[0], "1  Standard speed data ");
  EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(UiTest, WhileLockedAShiftDropDoesNothingAndAPlainDropOpens) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, TapeBuilder().Pause(1).Pause(2));
  const TWindowState before = StateOf(w);
  const std::string other = Save("other.tzx", TapeBuilder().Text("x"));
  // The click switches the lock, and the next line makes sure that it ended up locked before
  // anything is concluded from it.
  form.StatusBarClick(3);  // lock
  ASSERT_FALSE(form.Settings.EditingUnlocked);
  // With Shift the drop would change the tape, which the lock forbids; it is ignored silently,
  // without a message.
  form.DropFiles(w, {other}, true, 0);
  EXPECT_TRUE(dialogs.Shown.empty());
  EXPECT_EQ(StateOf(w), before);

  // Opening replaces the tape and does not edit it, so the lock does not stand in the way.
  form.DropFiles(w, {other}, false, 0);
  EXPECT_EQ(form.LeftTape.LastBlock, 1);
  EXPECT_EQ(w.FileName, other);
}

TEST_F(UiTest, ALongCheckAtOpenShowsItsProgressAndCanBeCancelled) {
  // A Z-RLE block that inflates to several chunks and stores one pulse too
  // many, so the check reads it all before it fails.
  const Bytes pulses(3 * CswChunkSize, 7);
  const TapeBuilder tape =
      TapeBuilder().Pause(1).Raw(0x18, CswBody(2, uint32_t(pulses.size()) + 1, Deflated(pulses))).Pause(2);
  const TShown problem{"message", "Block 2: Wrong number of pulses", "Consistency error"};
  const TShown progress{"progress", "", "Checking..."}, hidden{"progress hidden", "", ""};
  struct TCase {
    const char* what;
    // With 0 the clock stands still and the progress dialog never becomes due; with 200 the check
    // looks slow, however fast the machine is.
    int msPerReading;  // how far the clock moves each time it is read
    // The progress step at which the scripted user presses Cancel; 0 means never.
    int cancelAtStep;
    std::vector<TShown> shown;
  };
  // The dialog is hidden before the message appears, so the two are never on the screen together.
  // After a cancel the check has no result, and therefore no message either.
  const TCase cases[] = {
      {"quick: no dialog", 0, 0, {problem}},
      {"slow: the dialog, then the message", 200, 0, {progress, hidden, problem}},
      {"cancelled: no message", 200, 1, {progress, hidden}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedDialogs script;
    TMainForm f(script);
    std::chrono::steady_clock::time_point now{};
    // Each reading moves the time on before returning it, so the outcome depends on the number of
    // readings and not on the real time passed.
    f.CheckClock = [&now, &c] { return now += std::chrono::milliseconds(c.msPerReading); };
    // A tape of one block to fall back on, so that a cancelled load can be told from a finished
    // one of three.
    const std::string kept = Save(std::string(c.what) + " kept.tzx", TapeBuilder().Pause(5));
    f.OpenInto(f.LeftWindow, f.RightWindow, kept);
    // Opening the first tape leaves entries of its own, which must not mix with those of the load
    // under test.
    script.Shown.clear();
    script.ProgressSteps.clear();
    script.CancelAtStep = c.cancelAtStep;
    f.OpenInto(f.LeftWindow, f.RightWindow, Save(std::string(c.what) + ".tzx", tape));
    EXPECT_EQ(script.Shown, c.shown);
    if (c.msPerReading > 0) {
      EXPECT_FALSE(script.ProgressSteps.empty());
    }
    // A check that ended leaves the new tape in the window; a cancelled one
    // leaves the window as it was.
    const bool cancelled = c.cancelAtStep > 0;
    // Cancelling has to bring back the tape and its file name together, or a later save would
    // write the old tape over the file that was not loaded.
    EXPECT_EQ(f.LeftTape.LastBlock, cancelled ? 1 : 3);
    EXPECT_EQ(f.LeftWindow.FileName, cancelled ? kept : Dir.Path(std::string(c.what) + ".tzx"));
    EXPECT_FALSE(f.LeftWindow.Modified);

    // Append: the same check of the joined tape, and the same Cancel.
    script.Shown.clear();
    script.ProgressSteps.clear();
    const int before = f.LeftTape.LastBlock;
    f.AppendInto(f.LeftWindow, f.RightWindow, -1, Save(std::string(c.what) + " appended.tzx", tape));
    // The message still names block 2: in the finished cases the tape already holds the same
    // faulty block from the load, and it comes before the appended one at 5.
    EXPECT_EQ(script.Shown, c.shown);
    // Three blocks become six when the check ends; after a cancel the kept tape still has its
    // single block.
    EXPECT_EQ(f.LeftTape.LastBlock, cancelled ? before : before + 3);
    EXPECT_EQ(f.LeftWindow.Modified, !cancelled);
  }
}

// Closing offers each modified tape for saving, the question naming it; a
// Cancel keeps the window open and asks nothing more.
TEST_F(UiTest, ClosingAsksAboutEachModifiedTapeByName) {
  Open(form.LeftWindow, TapeBuilder().Pause(1), "a.tzx");
  form.LeftWindow.SetModified(true);
  // Adds a block to the right tape, which was never opened or saved. It is then modified but
  // nameless, and the question calls it a new tape.
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 5);
  const std::string left = std::string(SaveQuestion) + "\nLeft: " + Dir.Path("a.tzx");
  const std::string right = std::string(SaveQuestion) + "\nRight: new tape";

  // Only one answer is queued: the left side is asked first, and its Cancel must stop the closing
  // before the right side's turn.
  dialogs.Answers = {TAnswer::Cancel};
  EXPECT_FALSE(form.QueryClose());
  EXPECT_EQ(dialogs.Shown, (std::vector<TShown>{{"question", left, "Warning"}}));

  dialogs.Shown.clear();
  // No on both sides lets the window close although both tapes are still modified, so the question
  // names each in turn.
  dialogs.Answers = {TAnswer::No, TAnswer::No};
  EXPECT_TRUE(form.QueryClose());
  EXPECT_EQ(dialogs.Shown,
            (std::vector<TShown>{{"question", left, "Warning"}, {"question", right, "Warning"}}));

  // Unmodified tapes close without a question.
  dialogs.Shown.clear();
  form.LeftWindow.SetModified(false);
  form.RightWindow.SetModified(false);
  EXPECT_TRUE(form.QueryClose());
  EXPECT_TRUE(dialogs.Shown.empty());
}
