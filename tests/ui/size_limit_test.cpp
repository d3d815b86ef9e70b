// A tape at its size limit: every command that would make it larger says why
// and leaves both tapes as they were; moving blocks within it still works.
#include "ui_fixture.h"

namespace {

const char* const TooLarge = "The tape cannot grow beyond 2 GB.";

}  // namespace

TEST_F(UiTest, ATapeThatCannotGrowStaysAsItWas) {
  TTapeWindow &left = form.LeftWindow, &right = form.RightWindow;
  // Left: room for 3 more bytes, so a Pause block (3 bytes) fits and a Text
  // block of ten characters (12 bytes) does not.
  Open(left, TapeBuilder().Pause(1).Text("0123456789").Pause(3));
  left.Tape.ImageLimit = static_cast<int64_t>(left.Tape.Image.size()) + 3;
  // Right: two selected runs; the first would fit, the second would not.
  Open(right, TapeBuilder().Pause(10).Pause(20).Text("abcdefghij"), "right.tzx");
  right.Look(1).Flags |= bfSelected;
  right.Look(3).Flags |= bfSelected;
  const std::string data = Dir.Path("data.bin");
  WriteFile(data, {1, 2, 3, 4});
  const std::string text = Save("text.tzx", TapeBuilder().Text("0123456789"));

  struct TCase {
    const char* what;
    std::function<void()> run;
    TShown message;
  };
  const TCase cases[] = {
      {"Add block",
       [&] { form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 20); },
       {"message", TooLarge, "Data modification error"}},
      {"Insert block at cursor",
       [&] {
         form.SelectLine(left, 1);
         form.MenuClick(TMenu::Block, TCommand::BlockTemplate, 20);
       },
       {"message", TooLarge, "Data modification error"}},
      {"Data from file",
       [&] {
         dialogs.FileNames.push_back(data);
         form.MenuClick(TMenu::Left, TCommand::BlockTemplate, 1);
       },
       {"message", TooLarge, "Load error"}},
      {"a selection dropped from the other tape",
       [&] {
         form.SelectLine(right, 0);
         form.WDragDrop(left, right, 0);
       },
       {"message", TooLarge, "Data modification error"}},
      {"a line copied within",
       [&] {
         form.SelectLine(left, 1);
         form.CopyOnDrag = true;
         form.WDragDrop(left, left, 0);
         form.CopyOnDrag = false;
       },
       {"message", TooLarge, "Data modification error"}},
      {"Append file",
       [&] { form.AppendInto(left, right, -1, text); },
       {"message", "File read error.\n" + text, "Load error"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.Shown.clear();
    const TWindowState leftBefore = StateOf(left), rightBefore = StateOf(right);
    c.run();
    EXPECT_EQ(dialogs.Messages(), std::vector<TShown>{c.message});
    EXPECT_EQ(StateOf(left), leftBefore);
    EXPECT_EQ(StateOf(right), rightBefore);
  }

  // Moving never grows a tape, so it works at the limit.
  left.Look(1).Flags |= bfSelected;
  left.Look(3).Flags |= bfSelected;
  form.SelectLine(left, 0);
  form.WDragDrop(left, left, -1);
  EXPECT_EQ(Tags(left.Tape), (std::vector<int>{-0x30, 1, 3}));
}
