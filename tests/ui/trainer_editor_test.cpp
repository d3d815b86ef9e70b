/*
 * Checks both halves of the trainer editor: the conversion between POKE text lines and five-byte
 * records, and the panel commands that edit a list of trainers. The helpers at the top build the
 * expected bytes independently of the code under test. The panel tests load a one-block tape, let
 * the panel copy the trainer list into WorkingBody, then fill the memos and call the button
 * handlers directly. After each command they compare WorkingBody, the list lines and the enabled
 * buttons, since these must stay in step.
 */
#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"
#include "support/tape_from_bytes.h"
#include "tape/errors.h"
#include "ui/block_panel.h"
#include "ui/trainer_records.h"

namespace {

// The address is stored low byte first: 0x5CDB becomes 0xDB, 0x5C. The low three bits of flags
// hold the number before the colon, and 0x08 says there was none. 0x10 stands for a value of "?",
// 0x20 for a line without an original value. So "POKE 3:49152,?/201" gives 0x13 and "POKE 23771,0"
// gives 0x28; a field that the flags declare absent is stored as 0.
Bytes Poke(uint8_t flags, uint16_t address, uint8_t value, uint8_t original) {
  return {flags, static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8), value, original};
}

// One trainer as stored: description length, description, POKE count, POKEs.
Bytes Trainer(const std::string& description, const std::vector<Bytes>& pokes) {
  // Both counts are single bytes, so a description or POKE list passed in here must not exceed 255
  // entries, or the count would wrap and no longer match what follows.
  Bytes trainer{static_cast<uint8_t>(description.size())};
  trainer.insert(trainer.end(), description.begin(), description.end());
  trainer.push_back(static_cast<uint8_t>(pokes.size()));
  for (const Bytes& poke : pokes) trainer = trainer + poke;
  return trainer;
}

// The trainer list as stored: count byte, then the trainers.
Bytes Trainers(const std::vector<Bytes>& trainers) {
  Bytes list{static_cast<uint8_t>(trainers.size())};
  for (const Bytes& trainer : trainers) list = list + trainer;
  return list;
}

// A POKEs block body after its length field: general description, then rest.
Bytes PokesBody(const std::string& general, const Bytes& rest) {
  return Bytes{static_cast<uint8_t>(general.size())} + Bytes(general.begin(), general.end()) + rest;
}

// The pair covers both kinds of optional part: Lives has a two-line description, a POKE without an
// original and one with "?", while Level has a page number and both values. Their lengths differ,
// so an edit that moves the following trainer by a wrong distance shows in the bytes.
const Bytes Lives = Trainer("Infinite lives\rPress L", {Poke(0x28, 0x5CDB, 0, 0), Poke(0x13, 49152, 0, 201)});
const Bytes Level = Trainer("Skip level", {Poke(0x02, 32768, 255, 1)});

TEST(PokeLines, ReadAsTheTrainerStoresThem) {
  struct Case {
    bool hex;
    std::string text;
    Bytes pokes;
    // Empty when the text must parse; otherwise pokes is not looked at.
    std::string error;
  };
  const Case cases[] = {
      {false, "POKE 1:23755,?", Bytes{1} + Poke(0x31, 23755, 0, 0), ""},
      {false, "23755,255/0", Bytes{1} + Poke(0x08, 23755, 255, 0), ""},
      {true, "23755,255/0", {}, "The number '23755' should be between 0 and FFFF"},
      {false, "\r\n  poke 7 : 16384 , 3 / 4  ", Bytes{1} + Poke(0x07, 16384, 3, 4), ""},
      {false, "POKE 23755,?/7", Bytes{1} + Poke(0x18, 23755, 0, 7), ""},
      {true, "poke 5cdb,ff/0a\npoke 0:0,0", Bytes{2} + Poke(0x08, 0x5CDB, 255, 10) + Poke(0x20, 0, 0, 0), ""},
      {false, "", Bytes{0}, ""},
      {false, "POKE 23755,1\r\n\r\nPOKE 23756 2", {}, "Comma expected in line 3"},
      {false, "POKE 8:23755,1", {}, "The number '8' should be between 0 and 7"},
      {false, "POKE 65536,1", {}, "The number '65536' should be between 0 and 65535"},
      {false, "POKE 23755,256", {}, "The number '256' should be between 0 and 255"},
      {false, "POKE 23755,1/x", {}, "'X' is not a valid integer value"},
      {false, "POKE 23755,", {}, "'' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TRadix radix{c.hex};
    if (c.error.empty())
      EXPECT_EQ(ParsePokeLines(c.text, radix), c.pokes);
    else
      EXPECT_THROW_MSG(ParsePokeLines(c.text, radix), EConvertError, c.error);
  }
}

// The count byte can hold no more than 255. The extra line has no comma and would throw if it were
// parsed, so getting a result at all proves that reading stops before it.
TEST(PokeLines, TakeAtMost255Pokes) {
  std::string text;
  for (int i = 0; i < 255; ++i) text += "POKE " + std::to_string(i) + ",1\r\n";
  text += "this line is not read";
  const Bytes pokes = ParsePokeLines(text, TRadix{});
  ASSERT_EQ(pokes.size(), 1 + 255 * PokeRecordSize);
  EXPECT_EQ(pokes[0], 255);
  EXPECT_EQ(Bytes(pokes.end() - 5, pokes.end()), Poke(0x28, 254, 1, 0));
}

TEST(PokeLines, ShownLinesReadBackInBothRadixes) {
  // PokeLines takes the bare records and ParsePokeLines puts the count in front, hence the
  // Bytes{5} in the comparison. An original value of 0 with flag 0x20 clear must be written out as
  // "/0"; dropping it would set that flag on the way back.
  const Bytes records = Poke(0x28, 0x5CDB, 0, 0) + Poke(0x13, 49152, 0, 201) + Poke(0x02, 32768, 255, 1) +
                        Poke(0x07, 65535, 9, 0) + Poke(0x00, 0, 0, 0);
  for (bool hex : {false, true}) {
    SCOPED_TRACE(hex);
    const TRadix radix{hex};
    EXPECT_EQ(ParsePokeLines(PokeLines(records, radix), radix), Bytes{5} + records);
  }
  const TRadix radix{true};
  EXPECT_EQ(PokeLines(records, radix),
            "POKE 5CDB,0\r\nPOKE 3:C000,?/C9\r\nPOKE 2:8000,FF/1\r\nPOKE 7:FFFF,9/0\r\nPOKE 0:0,0/0");
}

// Holds a panel filled from a tape that the test describes in bytes. Call Show first: it fills the
// list and switches off Button1 and Button2, so a test can tell whether a command turned them on.
class TrainerEditorTest : public ::testing::Test {
 protected:
  // Loads a tape of one POKEs block and fills the editor from it.
  void Show(const Bytes& body) {
    ASSERT_EQ(LoadBytes(tape, TapeBuilder().Custom("POKEs", body).File()), 0);
    panel.FillPokes(tape, 1);
    panel.Button1.Enabled = panel.Button2.Enabled = false;  // as showing a block leaves them
  }
  void Click(int line) {
    // The handler reads the selection from ItemIndex, so the index has to be set before the call.
    panel.ListBox2.ItemIndex = line;
    panel.ListBox2Click();
  }
  // Runs command and expects it to fail with message and to change nothing.
  template <typename Command>
  void ExpectRefused(Command command, const std::string& message) {
    // Copies are taken before the command runs, so a partial edit made before the exception is
    // noticed. Button1 and Button2 must be off on entry, or the last check fails for a reason
    // unrelated to the command.
    const Bytes body = panel.WorkingBody;
    const std::vector<std::string> lines = panel.ListBox2.Items;
    EXPECT_THROW_MSG(command(), EConvertError, message);
    EXPECT_EQ(panel.WorkingBody, body);
    EXPECT_EQ(panel.ListBox2.Items, lines);
    EXPECT_FALSE(panel.Button1.Enabled || panel.Button2.Enabled);
  }

  TTape tape;
  TBlockPanel panel;
};

TEST_F(TrainerEditorTest, FillListsTheTrainersAndCopiesThem) {
  Show(PokesBody("Game\rby me", Trainers({Lives, Level})));
  // The tape separates lines with a lone CR, the memo with CR LF; the list shows the first line of
  // a description only.
  EXPECT_EQ(panel.Memo1.Text, "Game\r\nby me");
  EXPECT_EQ(panel.ListBox2.Items,
            (std::vector<std::string>{"Trainer: Infinite lives", "Trainer: Skip level"}));
  EXPECT_EQ(panel.ListBox2.ItemIndex, -1);
  EXPECT_EQ(panel.WorkingBody, Trainers({Lives, Level}));
  EXPECT_EQ(panel.Memo2.Text, "");
  EXPECT_EQ(panel.Memo3.Text, "");
  // Replacing and removing need a selected trainer, inserting does not.
  EXPECT_FALSE(panel.Button7.Enabled || panel.Button9.Enabled);
  EXPECT_TRUE(panel.Button8.Enabled);
}

TEST_F(TrainerEditorTest, ClickShowsDescriptionAndPokesInTheDisplayRadix) {
  Show(PokesBody("", Trainers({Lives, Level})));
  Click(0);
  EXPECT_EQ(panel.Memo2.Text, "Infinite lives\r\nPress L");
  EXPECT_EQ(panel.Memo3.Text, "POKE 23771,0\r\nPOKE 3:49152,?/201");
  EXPECT_TRUE(panel.Button7.Enabled && panel.Button9.Enabled);
  // The panel is given a pointer, so this object has to outlive the click that reads it.
  const TSettings hex{.ShowHex = true};
  panel.Settings = &hex;
  Click(1);
  EXPECT_EQ(panel.Memo2.Text, "Skip level");
  EXPECT_EQ(panel.Memo3.Text, "POKE 2:8000,FF/1");
}

TEST_F(TrainerEditorTest, ChangeReplacesTheSelectedTrainerAndMovesTheRest) {
  Show(PokesBody("", Trainers({Lives, Level})));
  Click(0);
  // Trailing spaces and empty lines are dropped and the remaining line break is stored as one CR.
  // The new trainer takes 21 bytes where the old one took 34, so Level has to move 13 bytes
  // towards the front.
  panel.Memo2.Text = "Lives\r\nfor ever  \r\n\r\n";
  panel.Memo3.Text = "POKE 35899,0";
  panel.Button7Click();
  EXPECT_EQ(panel.WorkingBody, Trainers({Trainer("Lives\rfor ever", {Poke(0x28, 35899, 0, 0)}), Level}));
  EXPECT_EQ(panel.ListBox2.Items[0], "Trainer: Lives");
  EXPECT_TRUE(panel.Button1.Enabled && panel.Button2.Enabled);

  Click(1);
  panel.Memo3.Text = "";
  panel.Button7Click();
  EXPECT_EQ(panel.WorkingBody,
            Trainers({Trainer("Lives\rfor ever", {Poke(0x28, 35899, 0, 0)}), Trainer("Skip level", {})}));
}

TEST_F(TrainerEditorTest, AFailingPokeLineChangesNothing) {
  Show(PokesBody("", Trainers({Lives})));
  Click(0);
  panel.Memo2.Text = "Other";
  panel.Memo3.Text = "POKE 23755,1\r\nPOKE 23756";
  // The first line is valid and the description has changed too, so this shows that all lines are
  // parsed before anything is stored, for replacing as well as for inserting.
  ExpectRefused([&] { panel.Button7Click(); }, "Comma expected in line 2");
  ExpectRefused([&] { panel.Button8Click(); }, "Comma expected in line 2");
  panel.Memo3.Text = "POKE 9:23755,1";
  ExpectRefused([&] { panel.Button8Click(); }, "The number '9' should be between 0 and 7");
}

TEST_F(TrainerEditorTest, InsertGoesInFrontOfTheSelectionOrAtTheEndUpTo255Trainers) {
  Show(PokesBody("", Trainers({Lives, Level})));
  panel.Memo2.Text = "New";
  panel.Memo3.Text = "POKE 1:2,3/4";
  panel.Button8Click();
  const Bytes added = Trainer("New", {Poke(0x01, 2, 3, 4)});
  EXPECT_EQ(panel.WorkingBody, Trainers({Lives, Level, added}));
  EXPECT_EQ(panel.ListBox2.Items[2], "Trainer: New");
  EXPECT_TRUE(panel.Button1.Enabled && panel.Button2.Enabled);

  // The click loads Level's POKE into Memo3 and only the description is overwritten, so the
  // inserted trainer carries Level's POKE.
  Click(1);
  panel.Memo2.Text = "Front";
  panel.Button8Click();
  const Bytes front = Trainer("Front", {Poke(0x02, 32768, 255, 1)});  // Level's POKE as shown
  EXPECT_EQ(panel.WorkingBody, Trainers({Lives, front, Level, added}));
  EXPECT_EQ(panel.ListBox2.ItemIndex, 1);
  panel.Button9Click();  // the selection is the new trainer
  EXPECT_EQ(panel.WorkingBody, Trainers({Lives, Level, added}));

  panel.ListBox2MouseDown();
  while (panel.ListBox2.Items.size() < 255) panel.Button8Click();
  // With 255 trainers the count byte is full. One more insert is ignored without an exception and
  // leaves both the bytes and the list as they were.
  const Bytes full = panel.WorkingBody;
  EXPECT_EQ(full[0], 255);
  panel.Button8Click();
  EXPECT_EQ(panel.WorkingBody, full);
  EXPECT_EQ(panel.ListBox2.Items.size(), 255u);
}

TEST_F(TrainerEditorTest, RemoveSelectsTheNextOrTheNewLastTrainer) {
  Show(PokesBody("", Trainers({Lives, Level})));
  Click(1);
  // The last of two trainers goes, so the selection falls back from index 1 to index 0.
  panel.Button9Click();
  EXPECT_EQ(panel.WorkingBody, Trainers({Lives}));
  EXPECT_EQ(panel.ListBox2.ItemIndex, 0);
  EXPECT_EQ(panel.Memo2.Text, "Infinite lives\r\nPress L");  // shown as by a click
  EXPECT_TRUE(panel.Button7.Enabled && panel.Button9.Enabled);

  panel.Button9Click();
  // An empty list is still one byte long: the count, 0.
  EXPECT_EQ(panel.WorkingBody, Bytes{0});
  EXPECT_TRUE(panel.ListBox2.Items.empty());
  EXPECT_EQ(panel.ListBox2.ItemIndex, -1);
  EXPECT_FALSE(panel.Button7.Enabled || panel.Button9.Enabled);
  panel.Button9Click();  // nothing left to remove
  EXPECT_EQ(panel.WorkingBody, Bytes{0});
}

TEST_F(TrainerEditorTest, ADescriptionKeepsWithin255Bytes) {
  Show(PokesBody("", Trainers({})));
  // Only the first 255 characters are kept, the most that the length byte can express.
  panel.Memo2.Text = std::string(300, 'x');
  panel.Button8Click();
  EXPECT_EQ(panel.WorkingBody, Trainers({Trainer(std::string(255, 'x'), {})}));
}

TEST_F(TrainerEditorTest, CountsPastTheBlockEndTakeOnlyTheWholeTrainers) {
  // Three trainers announced; the second one's POKEs run past the block.
  Bytes damaged = Trainers({Lives}) + Trainer("Cut", {Poke(0x08, 1, 1, 1), Poke(0x08, 2, 2, 2)});
  // The count promises three trainers. "Cut" takes 15 bytes and loses 3, which leaves its second
  // POKE with two of five bytes; the third trainer is absent altogether. The working copy must
  // then carry a count of 1, or later inserts would build on a wrong number.
  damaged[0] = 3;
  damaged.resize(damaged.size() - 3);
  Show(PokesBody("", damaged));
  EXPECT_EQ(panel.ListBox2.Items, std::vector<std::string>{"Trainer: Infinite lives"});
  EXPECT_EQ(panel.WorkingBody, Trainers({Lives}));
  Click(0);
  panel.Button8Click();
  EXPECT_EQ(panel.WorkingBody, Trainers({Lives, Lives}));

  // A general description longer than the block: what there is, no trainers.
  Show(Bytes{200, 'a', 'b'});
  // The length byte says 200 but two characters follow, so the text is clipped to the block and
  // the trainer list starts out as a lone zero count that inserting can extend.
  EXPECT_EQ(panel.Memo1.Text, "ab");
  EXPECT_TRUE(panel.ListBox2.Items.empty());
  EXPECT_EQ(panel.WorkingBody, Bytes{0});
  panel.Memo2.Text = "t";
  panel.Memo3.Text = "";
  panel.Button8Click();
  EXPECT_EQ(panel.WorkingBody, Trainers({Trainer("t", {})}));
}

}  // namespace
