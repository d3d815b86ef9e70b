// Undo and redo of every command that changes a tape: each gives back the
// bytes and the state of both sides, redo gives the change again, the
// modified mark follows the saved content, the memory bound drops the oldest
// steps, New and Open drop the steps of their side; and the window title.
#include <functional>
#include <memory>

#include "ui/titles.h"
#include "ui_fixture.h"

namespace {

// Everything a step must give back of one side.
struct TUndoSide {
  // Image, descriptions, lines, file name, label and the modified and new marks.
  TWindowState State;
  // Kept apart because TWindowState leaves out the looks; with them a step must also give back
  // selection flags and colours.
  TBlockLooks Looks;
  int32_t Cursor;
  // Defaulted, so a field added to this struct joins the comparison by itself.
  bool operator==(const TUndoSide&) const = default;
};

// One snapshot spans both windows because a drag between the lists changes two tapes in a single
// step. CurrentBlock belongs to the form rather than to a side.
struct TUndoSides {
  TUndoSide Left, Right;
  int32_t CurrentBlock;
  bool operator==(const TUndoSides&) const = default;
};

// Everything is copied, so a snapshot stays as it was while the form goes on changing. The values
// are given by position and must follow the order of the fields.
TUndoSides UndoSidesOf(const TMainForm& f) {
  return {{StateOf(f.LeftWindow), f.LeftWindow.Looks, f.LeftWindow.CursorLine},
          {StateOf(f.RightWindow), f.RightWindow.Looks, f.RightWindow.CursorLine},
          f.CurrentBlock};
}

// A form with its own dialogs and two opened tapes.
struct TUndoRig {
  // The order of the members matters: form keeps using dialogs, and L and R refer into form, so
  // each must be constructed after what it relies on.
  TScriptedDialogs dialogs;
  TMainForm form{dialogs};
  TTapeWindow& L = form.LeftWindow;
  TTapeWindow& R = form.RightWindow;
};

// The left tape: a standard block whose checksum fails, two pauses, a
// hardware type block and pure data with a good checksum; the right tape: two pauses.
TapeBuilder UndoLeftTape() {
  return TapeBuilder()
      .Standard(1000, {0xFF, 1, 2, 3, 0})
      .Pause(2)
      .Pause(3)
      .Raw(0x33, {1, 0, 0, 1})
      .PureData({1, 2, 3, 0});
}

// A short CSW recording: the signature, a header with a sampling rate of 22050, then a few pulses.
const Bytes UndoCswFile = Bytes{'C', 'o', 'm', 'p', 'r', 'e', 's', 's', 'e', 'd', ' ', 'S',
                                'q', 'u', 'a', 'r', 'e', ' ', 'W', 'a', 'v', 'e', 0x1A} +
                          Bytes{1, 1} + Word(22050) + Bytes{1, 0, 0, 0, 0} + Bytes{5, 0, 0x10, 0x27, 0, 0, 7};

}  // namespace

TEST_F(UiTest, EveryChangeIsUndoneAndRedoneWholeOnBothSides) {
  // The files are written once and opened anew by each case, so all cases start from the same
  // bytes.
  const std::string left = Save("left.tzx", UndoLeftTape());
  const std::string right = Save("right.tzx", Pauses(2));
  const std::string dataFile = Dir.Path("data.bin");
  WriteFile(dataFile, {9, 8, 7});
  const std::string cswFile = Dir.Path("rec.csw");
  WriteFile(cswFile, UndoCswFile);
  const std::string appended = Save("appended.tzx", Pauses(3));

  struct TCase {
    const char* what;
    // Leave empty when opening the tapes is enough. Whatever it does lies before the first
    // snapshot and is not part of the step under test.
    std::function<void(TUndoRig&)> setup;  // after both tapes are opened
    // Has to change something and record exactly one step, even when it takes several clicks.
    std::function<void(TUndoRig&)> act;
    // Must begin with "Undo", since the redo caption is derived by replacing those four letters.
    const char* caption;  // the undo item's caption after act
    bool bothSides;       // the step touches both tapes
  };
  // Captures line by value, because the returned function runs long after this call has ended.
  const auto cursorOn = [](int line) { return [line](TUndoRig& r) { r.form.SelectLine(r.L, line); }; };
  const TCase cases[] = {
      {"add a template",
       {},
       [](TUndoRig& r) { r.form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 3); },
       "Undo Add Pure tone",
       false},
      {"insert at the cursor", cursorOn(1),
       [](TUndoRig& r) { r.form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 5); },
       "Undo Insert Pause/stop the tape", false},
      {"data from file",
       {},
       [&](TUndoRig& r) {
         // The scripted dialog needs its answer queued before the command asks for a file.
         r.dialogs.FileNames.push_back(dataFile);
         r.form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 1);
       },
       "Undo Add Data from file",
       false},
      {"CSW recording inserted", cursorOn(0),
       [&](TUndoRig& r) {
         r.dialogs.FileNames.push_back(cswFile);
         r.form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 8);
       },
       "Undo Insert CSW recording", false},
      {"delete the selection",
       [](TUndoRig& r) {
         // The selected blocks are not neighbours, so undo has to restore blocks at two separate
         // places.
         r.L.Look(2).Flags |= bfSelected;
         r.L.Look(4).Flags |= bfSelected;
         r.form.SelectLine(r.L, 1);
       },
       [](TUndoRig& r) { r.form.MenuClick(TMenu::Block, TCommand::Delete); }, "Undo Delete", false},
      {"delete every block: the tape becomes new",
       [](TUndoRig& r) {
         // The whole right tape goes, so undo must bring back the file name and clear the new mark
         // along with the blocks.
         r.form.SelectLine(r.R, 0);
         r.form.SelectAll();
       },
       [](TUndoRig& r) { r.form.WKeyDown(r.R, TListKey::Delete); }, "Undo Delete", false},
      {"move within", cursorOn(0), [](TUndoRig& r) { r.form.WDragDrop(r.L, r.L, 3); }, "Undo Move blocks",
       false},
      {"copy within", cursorOn(1),
       [](TUndoRig& r) {
         // The first window is the target and the second the source. CopyOnDrag needs no
         // resetting, as each case has its own form.
         r.form.CopyOnDrag = true;
         r.form.WDragDrop(r.L, r.L, -1);
       },
       "Undo Copy blocks", false},
      {"move onto the other list", cursorOn(2), [](TUndoRig& r) { r.form.WDragDrop(r.R, r.L, 1); },
       "Undo Move blocks", true},
      {"move the other list's only line away",
       [](TUndoRig& r) {
         // Here the source tape is left without blocks while the target grows, and one undo must
         // repair both.
         r.form.SelectLine(r.R, 0);
         r.form.SelectAll();
       },
       [](TUndoRig& r) { r.form.WDragDrop(r.L, r.R, 0); }, "Undo Move blocks", true},
      {"copy onto the other list", cursorOn(2),
       [](TUndoRig& r) {
         // The source is only read when copying, so the step concerns the target alone.
         r.form.CopyOnDrag = true;
         r.form.WDragDrop(r.R, r.L, -1);
       },
       "Undo Copy blocks", false},
      {"append a file",
       {},
       [&](TUndoRig& r) {
         r.dialogs.FileNames.push_back(appended);
         r.form.MenuClick(TMenu::Right, TCommand::AppendFile);
       },
       "Undo Append file",
       false},
      {"commit", cursorOn(1),
       [](TUndoRig& r) {
         r.form.Panel.Edit1.Text = "77";
         // A failed ASSERT leaves only this lambda; the check after act that something changed
         // then stops the test.
         ASSERT_TRUE(r.form.Button1Click());
       },
       "Undo Commit", false},
      {"set selection timings",
       [](TUndoRig& r) {
         r.L.Look(5).Flags |= bfSelected;
         r.form.SelectLine(r.L, 0);
       },
       [](TUndoRig& r) { r.form.MenuClick(TMenu::Left, TCommand::SetSelectionTimings); },
       "Undo Set selection timings", false},
      {"hardware editor", cursorOn(3),
       [](TUndoRig& r) {
         // The editor button changes the panel's working copy and the commit writes it to the
         // tape, so the two clicks together make one step.
         r.form.Panel.Button5Click();
         ASSERT_TRUE(r.form.Button1Click());
       },
       "Undo Commit", false},
      {"trainer editor",
       [](TUndoRig& r) {
         r.form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 26);
         r.form.SelectLine(r.L, 5);
       },
       [](TUndoRig& r) {
         r.form.Panel.Memo2.Text = "Lives";
         r.form.Panel.Memo3.Text = "POKE 35899,0";
         r.form.Panel.Button8Click();
         ASSERT_TRUE(r.form.Button1Click());
       },
       "Undo Commit", false},
      {"Data Window write-back", cursorOn(4),
       [](TUndoRig& r) {
         r.dialogs.DataWindowActions.push_back([](TDataW& window) {
           // XOR with a value other than 0 changes the byte whatever it held, so the write-back
           // cannot be a no-op.
           window.RawData[1] ^= 0x55;
           return true;
         });
         r.form.OpenDataWindow(-1);
       },
       "Undo Data Window edit", false},
      {"fix checksum", cursorOn(0),
       [](TUndoRig& r) { r.form.MenuClick(TMenu::Block, TCommand::FixChecksum); }, "Undo Fix checksum",
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form for every case keeps history, selection and queued answers from leaking into
    // the next one.
    TUndoRig r;
    r.form.OpenInto(r.L, r.R, left);
    r.form.OpenInto(r.R, r.L, right);
    if (c.setup) c.setup(r);
    // Taken after setup, so undo has to return to the prepared cursor and selection and not merely
    // to the opened tapes.
    const TUndoSides before = UndoSidesOf(r.form);
    const size_t steps = r.form.History.UndoCount();
    c.act(r);
    const TUndoSides after = UndoSidesOf(r.form);
    // Without this guard a command that did nothing would pass the undo comparison trivially.
    ASSERT_NE(after, before) << "the command changed nothing";
    EXPECT_EQ(r.form.History.UndoCount(), steps + 1);
    EXPECT_EQ(r.form.UndoCaption(), c.caption);
    EXPECT_TRUE(r.form.MenuEnabled(TMenu::Block, TCommand::Undo));
    EXPECT_FALSE(r.form.MenuEnabled(TMenu::Block, TCommand::Redo));
    // Only the states are compared, not looks or cursor, so a changed selection on the other side
    // does not count as touching its tape.
    EXPECT_EQ(after.Left.State != before.Left.State && after.Right.State != before.Right.State, c.bothSides);

    r.form.MenuClick(TMenu::Block, TCommand::Undo);
    EXPECT_EQ(UndoSidesOf(r.form), before);
    // "Undo Delete" becomes "Redo Delete".
    EXPECT_EQ(r.form.RedoCaption(), std::string(c.caption).replace(0, 4, "Redo"));
    r.form.MenuClick(TMenu::Block, TCommand::Redo);
    EXPECT_EQ(UndoSidesOf(r.form), after);
    // A second undo shows that redo put the step back in working order.
    r.form.Undo();
    EXPECT_EQ(UndoSidesOf(r.form), before);
  }
}

// All attempts share one history that is checked once at the end, so any of them leaving a step
// makes the test fail. Opening the tape must not record one either.
TEST_F(UiTest, ACommandThatFailsOrIsCancelledLeavesNoStep) {
  Open(form.LeftWindow, UndoLeftTape());
  form.SelectLine(form.LeftWindow, 1);
  form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 1);  // the file dialog cancelled
  form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 8);
  // The cursor is on a pause, whose field takes a number.
  form.Panel.Edit1.Text = "x";
  EXPECT_FALSE(form.Button1Click());  // a field that fails its check
  form.SelectLine(form.LeftWindow, 4);
  form.MenuClick(TMenu::Block, TCommand::FixChecksum);  // pure data with a good checksum
  form.SelectLine(form.LeftWindow, 0);
  form.WDragDrop(form.LeftWindow, form.LeftWindow, 0);  // onto itself
  EXPECT_FALSE(form.History.CanUndo());
  EXPECT_FALSE(form.MenuEnabled(TMenu::Block, TCommand::Undo));
  // With nothing to undo or redo the captions are the bare words.
  EXPECT_EQ(form.UndoCaption(), "Undo");
  EXPECT_EQ(form.RedoCaption(), "Redo");
  EXPECT_FALSE(form.LeftWindow.Modified);
}

TEST_F(UiTest, UndoingBackToTheSavedContentClearsTheModifiedMark) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(3));
  // Works on the first line each time, so repeated calls empty the tape from the front.
  const auto deleteCursorLine = [&] {
    form.SelectLine(w, 0);
    form.DeleteBlocksCommand();
  };
  deleteCursorLine();
  EXPECT_TRUE(w.Modified);
  // The editing lock holds undo and redo too: they change the tape.
  form.Settings.EditingUnlocked = false;
  EXPECT_FALSE(form.MenuEnabled(TMenu::Block, TCommand::Undo));
  form.Settings.EditingUnlocked = true;
  EXPECT_TRUE(form.MenuEnabled(TMenu::Block, TCommand::Undo));
  form.Undo();
  // The content equals the file again, so the mark goes although commands have run since the tape
  // was opened.
  EXPECT_FALSE(w.Modified);
  EXPECT_FALSE(w.LabelRed());
  form.Redo();
  EXPECT_TRUE(w.Modified);
  EXPECT_TRUE(w.LabelRed());

  // Saving moves the reference point. The three-block state was unmodified a moment ago and now
  // counts as modified, so the mark has to follow the content last saved and cannot simply be
  // restored as it was when the step was recorded.
  form.SaveCommand(w);  // the saved content has two blocks
  ASSERT_FALSE(w.Modified);
  form.Undo();
  EXPECT_TRUE(w.Modified) << "three blocks differ from the file";
  form.Redo();
  EXPECT_FALSE(w.Modified);
  deleteCursorLine();
  deleteCursorLine();
  // The saved tape had two blocks and both are gone, so the window has also lost its file name.
  EXPECT_TRUE(w.IsNew) << "the last block deleted";
  form.Undo();
  form.Undo();
  EXPECT_FALSE(w.IsNew);
  EXPECT_FALSE(w.Modified);
  EXPECT_EQ(w.FileName, Dir.Path("tape.tzx")) << "the name comes back with the blocks";
  EXPECT_EQ(w.LabelText(), Dir.Path("tape.tzx"));

  // A tape that was never saved is new again when its first block is undone.
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 3);
  EXPECT_TRUE(form.RightWindow.Modified);
  form.Undo();
  // This side has no file to compare with; being empty again is what makes it new and unmodified.
  EXPECT_TRUE(form.RightWindow.IsNew);
  EXPECT_FALSE(form.RightWindow.Modified);
  EXPECT_EQ(form.RightWindow.LabelText(), "new");
}

TEST_F(UiTest, NewAndOpenDropTheStepsOfTheirSide) {
  Open(form.LeftWindow, Pauses(3));
  Open(form.RightWindow, Pauses(3), "right.tzx");
  form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 3);
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 4);
  form.SelectLine(form.LeftWindow, 0);
  form.WDragDrop(form.RightWindow, form.LeftWindow, 0);  // both sides
  form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 5);
  form.Undo();  // a redo step on the left
  // Three steps are left: the add on the left, the add on the right and the move across both. The
  // second add on the left waits as the redo step.
  ASSERT_EQ(form.History.UndoCount(), 3u);
  ASSERT_EQ(form.History.RedoCount(), 1u);

  // The left tape has unsaved changes, so New asks and needs an answer ready.
  dialogs.Answers.push_back(TAnswer::No);  // do not save the left tape
  form.MenuClick(TMenu::Left, TCommand::New);
  // The move goes as well, because one of its sides no longer exists; only the add on the right
  // touches nothing of the left tape.
  EXPECT_EQ(form.History.UndoCount(), 1u);
  EXPECT_EQ(form.History.RedoCount(), 0u);
  EXPECT_EQ(form.UndoCaption(), "Undo Add Sequence of pulses");
  form.Undo();
  // The pause dragged over from the left is gone too: the step gives back the whole right side as
  // it was before the add, rather than removing one block.
  EXPECT_EQ(Tags(form.RightTape), (std::vector<int>{1, 2, 3}));

  // The undo left this tape unmodified. It needs a change so that Open asks its question and uses
  // up the queued answer.
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 3);
  dialogs.Answers.push_back(TAnswer::No);
  Open(form.RightWindow, Pauses(1), "other.tzx");
  EXPECT_FALSE(form.History.CanUndo());
  EXPECT_FALSE(form.History.CanRedo());
  // An Open that the user cancels keeps the steps.
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 3);
  // The add just before has modified the tape again, so this Open asks and is refused.
  dialogs.Answers.push_back(TAnswer::Cancel);
  Open(form.RightWindow, Pauses(2), "third.tzx");
  EXPECT_TRUE(form.History.CanUndo());
}

TEST(UndoHistory, TheOldestStepsGoOverTheBound) {
  // Builds a step of one side whose size is set through the length of its image.
  const auto step = [](const char* what, size_t bytes) {
    TSideState side;
    side.Tape.Image.assign(bytes, 0);
    return THistoryStep{what, {std::move(side)}};
  };
  // Measured rather than taken as 1000, since Bytes may count more than the image.
  const size_t one = step("a", 1000).Bytes();
  // Room for three and a half steps: the fourth must push out "a", while three fit without
  // reaching the bound.
  THistory history(3 * one + one / 2);
  for (const char* what : {"a", "b", "c", "d"}) history.Record(step(what, 1000));
  EXPECT_EQ(history.UndoCount(), 3u);
  EXPECT_LE(history.Bytes(), 3 * one + one / 2);
  EXPECT_EQ(history.Bytes(), 3 * one);
  // The three newest are left, the newest first.
  for (const char* what : {"d", "c", "b"}) {
    EXPECT_EQ(history.UndoWhat(), what);
    // Moves the step across as an undo does, without a form or a tape.
    history.PushRedo(history.TakeUndo());
  }
  EXPECT_FALSE(history.CanUndo());
  // The step undone last is the first to be redone.
  EXPECT_EQ(history.RedoWhat(), "b");
  // A new step ends the redo steps; one larger than the bound is not kept.
  history.Record(step("huge", 4 * 1000));
  // Three redo steps were waiting, so they are dropped even though the new step is not kept
  // itself.
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Bytes(), 0u);
}

// Each side shows its file name without the folder, or "new", and a star while it has unsaved
// changes.
TEST_F(UiTest, TheTitleNamesBothTapesAndTheirUnsavedChanges) {
  EXPECT_EQ(form.Title(), "new | new - Vemblo");
  Open(form.LeftWindow, Pauses(2), "a.tzx");
  EXPECT_EQ(form.Title(), "a.tzx | new - Vemblo");
  form.SelectLine(form.LeftWindow, 0);
  form.DeleteBlocksCommand();
  EXPECT_EQ(form.Title(), "a.tzx* | new - Vemblo");
  form.MenuClick(TMenu::Right, TCommand::BlockTemplate, 3);
  EXPECT_EQ(form.Title(), "a.tzx* | new* - Vemblo");
  // Steps of both sides share one history, so the add on the right is undone first and the delete
  // on the left second.
  form.Undo();
  form.Undo();
  EXPECT_EQ(form.Title(), "a.tzx | new - Vemblo");
  // Brings back the delete on the left, so saving under another name has both a star to clear and
  // a name to change.
  form.Redo();
  dialogs.FileNames.push_back(Dir.Path("b.tzx"));
  form.SaveAsCommand(form.LeftWindow);
  EXPECT_EQ(form.Title(), "b.tzx | new - Vemblo");
}

// The step was recorded while numbers were shown in decimal. Undo must describe the blocks in the
// radix set now instead of bringing back the old texts.
TEST_F(UiTest, UndoDescribesTheTapeInTheRadixOfTheMoment) {
  TTapeWindow& w = form.LeftWindow;
  Open(w, Pauses(12));
  form.SelectLine(w, 0);
  form.DeleteBlocksCommand();
  form.StatusBarClick(0);  // hexadecimal
  form.Undo();
  ASSERT_EQ(w.Descriptions.size(), 12u);
  // A copy, because Redescribe overwrites the descriptions it is compared with.
  const std::vector<std::string> restored = w.Descriptions;
  w.Redescribe(true);
  EXPECT_EQ(restored, w.Descriptions);
  // Index 10 is block 11, the first pair of digits that reads differently here: "B" in
  // hexadecimal. That is why the tape needs more than ten blocks.
  EXPECT_EQ(restored[10].substr(0, 2), "B ");
}
