// Tape info of either side, chosen from the side's menu.
#include "support/expect_throw_msg.h"
#include "ui/titles.h"
#include "ui_fixture.h"

// Lengths of Pause blocks: a tape lasts its pauses and one second more.
TEST_F(UiTest, TapeInfoReportsVersionsAndLength) {
  struct TCase {
    const char* Name;
    TapeBuilder Tape;
    bool Hex;
    std::string Report;
  };
  const TCase cases[] = {
      {"no blocks", TapeBuilder(20), false,
       "TZX file version is 1.20\r\nThe content of the tape needs TZX version 1.00\r\nThe length of the tape "
       "is 1 sec"},
      // 6987464 + 1402 + 8 x 3420 + 60000 x 3500 T-states of the block and the
      // closing second: 63.0046 s.
      {"a TZX 1.20 file of Standard speed data", TapeBuilder(20).Standard(60000, {0xFF}), false,
       "TZX file version is 1.20\r\nThe content of the tape needs TZX version 1.00\r\n"
       "The length of the tape is 1 min 3 sec"},
      {"75 seconds", TapeBuilder(2).Pause(60000).Pause(14000), false,
       "TZX file version is 1.02\r\nThe content of the tape needs TZX version 1.00\r\n"
       "The length of the tape is 1 min 15 sec"},
      {"75 seconds in hexadecimal", TapeBuilder(10).Pause(60000).Pause(14000), true,
       "TZX file version is 1.10\r\nThe content of the tape needs TZX version 1.00\r\n"
       "The length of the tape is 1 min F sec"},
      {"74.5 seconds go down to the even second", TapeBuilder(20).Pause(60000).Pause(13500), false,
       "TZX file version is 1.20\r\nThe content of the tape needs TZX version 1.00\r\n"
       "The length of the tape is 1 min 14 sec"},
      {"75.5 seconds go up to the even second", TapeBuilder(20).Pause(60000).Pause(14500), false,
       "TZX file version is 1.20\r\nThe content of the tape needs TZX version 1.00\r\n"
       "The length of the tape is 1 min 16 sec"},
      {"a loop needs 1.10", TapeBuilder(20).Loop(2).Pause(1000).LoopEnd(), true,
       "TZX file version is 1.20\r\nThe content of the tape needs TZX version 1.10\r\n"
       "The length of the tape is 3 sec"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(form.LeftWindow, c.Tape);
    dialogs.Shown.clear();
    form.Settings.ShowHex = c.Hex;
    form.MenuClick(TMenu::Left, TCommand::TapeInfo);
    EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", c.Report, TitleLeftTapeInfo}}));
  }
}

// A TAP file has no TZX version of its own; the needed version is written
// into the tape's header.
TEST_F(UiTest, TapeInfoOfATapFile) {
  // Two bytes, 0xFF and 0x00, with their 1000 ms pause: 6987464 + 1402 +
  // 8 x 3420 + 8 x 1710 + 3500000, and the closing second: 4.0085 s.
  const std::string name = Dir.Path("tape.tap");
  WriteFile(name, {2, 0, 0xFF, 0x00});
  form.OpenInto(form.RightWindow, form.LeftWindow, name);
  form.RightTape.Image[9] = 20;
  dialogs.Shown.clear();
  form.MenuClick(TMenu::Right, TCommand::TapeInfo);
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message",
                                                      "The content of the tape needs TZX version 1.00\r\n"
                                                      "The length of the tape is 4 sec",
                                                      TitleRightTapeInfo}}));
  EXPECT_EQ(form.RightTape.Image[9], 0);
}
