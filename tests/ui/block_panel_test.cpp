// The block editor panel model: layout and filling per block type, the data
// facts and checksum line, the decode info fields and the enabling rules.
#include <gtest/gtest.h>

#include <string>

#include "script/decode_info.h"
#include "script/interpreter.h"
#include "ui_fixture.h"

namespace {

// The visible controls of the panel (group panels by name only, their
// contents left out) with their texts: "Name=text; ...". A list shows its
// chosen item, a memo its lines joined by "|".
std::string Shown(TBlockPanel& panel) {
  std::string text;
  for (const TNamedControl& named : panel.Controls()) {
    const TControl& c = *named.Control;
    // A control with a Parent lies inside a group panel, which is listed by its name alone.
    if (named.Parent || !c.Visible) continue;
    if (!text.empty()) text += "; ";
    text += named.Name;
    if (named.Kind == TControlKind::Panel) continue;
    std::string value = c.Text;
    // A list without a valid choice, such as ItemIndex -1, shows an empty value instead of
    // indexing outside Items.
    if (named.Kind == TControlKind::ComboBox)
      value = c.ItemIndex >= 0 && c.ItemIndex < int(c.Items.size()) ? c.Items[c.ItemIndex] : "";
    for (size_t at; (at = value.find("\r\n")) != std::string::npos;) value.replace(at, 2, "|");
    text += "=" + value;
  }
  return text;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A Decode info record body (after the identification and length).
Bytes DecodeRecord(uint8_t options, int32_t base, uint8_t flags, int32_t decryptLength, uint8_t size,
                   int32_t pos = -1, const Bytes& checksumScript = {}, const Bytes& decryptScript = {}) {
  Bytes record =
      Bytes{options} + DWord(uint32_t(base)) + Bytes{flags} + DWord(uint32_t(decryptLength)) + Bytes{size};
  // Position and checksum script are part of the record when it has a checksum of its own. Lengths
  // 0 (none) and 255 (the previous record's) leave them out, and pos and checksumScript are then
  // ignored.
  if (size != 0 && size != 255)
    record = record + DWord(uint32_t(pos)) + DWord(uint32_t(checksumScript.size())) + checksumScript;
  // The script is appended as given, so the caller has to pass its size as decryptLength.
  return record + decryptScript;
}

Bytes Assemble(std::vector<std::string> lines) { return AssembleScript(lines, TRadix{}); }

class PanelTest : public UiTest {
 protected:
  // Opens the tape into the left list and puts the cursor on block b.
  void ShowBlock(const TapeBuilder& tape, int b) {
    Open(form.LeftWindow, tape);
    Select(b);
  }
  void Select(int b) {
    // The line index is the block number less one, which holds while each block has a line of its
    // own in the list. The check below notices if it does not; as an ASSERT in a helper it leaves
    // Select, not the test.
    form.SelectLine(form.LeftWindow, b - 1);
    ASSERT_EQ(form.CurrentBlock, b);
  }
  TBlockPanel& panel = form.Panel;
};

// One block of every kind the panel lays out, with distinct field values.
TapeBuilder EveryKind() {
  const Bytes c64Rom = DWord(38) + Bytes(29, 0) + Bytes{8} + Bytes(3, 0) + U24(2) + Bytes{1, 2};
  // The length of 42 is 14 bytes of fixed fields, 10 for two pilot symbols, 6 for two stream
  // entries, 10 for two data symbols and 2 of data. Pilot symbol 0 has one pulse and a 0 that
  // fills it up to two; the panel shows it without that 0.
  const Bytes generalized =
      DWord(42) + Word(900) + DWord(2) + Bytes{2, 2} + DWord(16) + Bytes{2, 2} + Bytes{0} + Word(2168) +
      Word(0) + Bytes{1} + Word(667) + Word(735) +                             // pilot/sync symbols
      Bytes{0} + Word(8063) + Bytes{1} + Word(1) +                             // stream
      Bytes{0} + Word(855) + Word(855) + Bytes{3} + Word(1710) + Word(1710) +  // data symbols
      Bytes{0xFF, 0xFF};
  // Targets are relative to block 17, so -16 is block 1 and 1 is block 18, which is how the panel
  // shows them.
  const Bytes selections =
      Bytes{2} + Word(uint16_t(-16)) + Bytes{4} + Text("Load") + Word(1) + Bytes{3} + Text("Run");
  // The last of the 4 items has type 9, for which the panel has no field, so "skip" must not turn
  // up anywhere.
  const Bytes archive = Bytes{4} + Bytes{0, 4} + Text("Game") + Bytes{2, 3} + Text("A\rB") + Bytes{255, 4} +
                        Text("Nice") + Bytes{9, 4} + Text("skip");
  // The tests address these blocks by number, and the relative targets are worked out from their
  // places, so a block put in the middle would shift both. The jump of -2 in block 13 shows as 11,
  // the call of -15 in block 16 as 1.
  return TapeBuilder()
      .Standard(1000, {0xFF, 0x01, 0x02, 0xFC})  // 1
      .Raw(0x11, Word(2000) + Word(600) + Word(700) + Word(800) + Word(1600) + Word(4000) + Bytes{8} +
                     Word(500) + U24(4) + Bytes{0x00, 0x10, 0x20, 0x30})                    // 2
      .PureTone(2100, 4000)                                                                 // 3
      .Pulses({667, 735})                                                                   // 4
      .PureData({0xAA, 0x55, 0xFF}, 8, 20)                                                  // 5
      .Raw(0x15, Word(79) + Word(30) + Bytes{8} + U24(10) + Bytes(10, 0x55))                // 6
      .Raw(0x16, c64Rom)                                                                    // 7
      .Raw(0x18, DWord(12) + Word(40) + U24(44100) + Bytes{2} + DWord(1234) + Bytes{1, 2})  // 8
      .Raw(0x19, generalized)                                                               // 9
      .Pause(1500)                                                                          // 10
      .Group("Intro")                                                                       // 11
      .GroupEnd()                                                                           // 12
      .Jump(-2)                                                                             // 13
      .Loop(3)                                                                              // 14
      .LoopEnd()                                                                            // 15
      .Raw(0x26, Word(2) + Word(uint16_t(-15)) + Word(1))                                   // 16
      .Raw(0x28, Word(uint16_t(selections.size())) + selections)                            // 17
      .Raw(0x2B, DWord(1) + Bytes{1})                                                       // 18
      .Text("Hello")                                                                        // 19
      .Raw(0x31, Bytes{5, 8} + Text("Line1\rL2"))                                           // 20
      .Raw(0x32, Word(uint16_t(archive.size())) + archive)                                  // 21
      .Raw(0x33, Bytes{1, 0, 1, 1})                                                         // 22
      .Custom("Decode info", DecodeRecord(0, -1, 1, 0, 1))                                  // 23
      .Custom("POKEs", Bytes{0, 0})                                                         // 24
      .Custom("Instructions", Text("Press\rkey"))                                           // 25
      .Custom("Other", {})                                                                  // 26
      .Raw(0x2A, DWord(0));                                                                 // 27
}

TEST_F(PanelTest, EveryBlockTypeIsLaidOutAndFilled) {
  const std::string pauseRow = "Label9=Pause; Edit7=";
  const std::string buttons = "Button1=Commit; Button2=Revert";
  // The numbers follow from EveryKind: in block 1 the checksum 252 is 255 xor 1 xor 2, and in
  // block 6 ten bytes of 8 samples make 80. Block 24 has no row because it is checked apart
  // further down. Rows without the two buttons are blocks that the panel shows but does not let
  // the user edit.
  const std::pair<int, std::string> cases[] = {
      {1,
       "Label1=Block type; ComboBox1=Standard speed; Label2=Pilot pulse 2168; Label3=Pilot length 3223; "
       "Label4=Sync 1 pulse 667; Label5=Sync 2 pulse 735; Label6=Zero pulse 855; Label7=One pulse 1710; "
       "Label8=Data length 4 bytes; Label10=Flag byte 255; Label11=Checksum byte 252; Button3=View data; " +
           pauseRow + "1000; Label25=ms after this block; " + buttons},
      {2,
       "Label1=Block type; ComboBox1=Turbo speed; Label2=Pilot pulse; Edit1=2000; Label3=Pilot length; "
       "Edit2=4000; Label4=Sync 1 pulse; Edit3=600; Label5=Sync 2 pulse; Edit4=700; Label6=Zero pulse; "
       "Edit5=800; Label7=One pulse; Edit6=1600; Label8=Data length 4 bytes; Label10=Flag byte 000; "
       "Label11=Checksum byte 048; Button3=View data; " +
           pauseRow + "500; Label25=ms after this block; " + buttons},
      {3, "Label2=Pulse length; Edit1=2100; Label3=Number of pulses; Edit2=4000; " + buttons},
      {4, "Label1=Pulse sequence; Edit8=667, 735; " + buttons},
      {5,
       "Label1=Block type; ComboBox1=Pure data; Label6=Zero pulse; Edit5=855; Label7=One pulse; Edit6=1710; "
       "Label8=Data length 3 bytes; Label11=Checksum byte 255; Button3=View data; " +
           pauseRow + "20; Label25=ms after this block; " + buttons},
      {6, "Label2=79 T states per sample; Label4=Length 80 samples; " + pauseRow +
              "30; Label25=ms after this block; " + buttons},
      {7, "Label8=Data length 2 bytes"},
      {8, "Label2=Z-RLE compression; Label4=Sampling rate 44100 Hz; Label6=Length 1234 pulses; " + pauseRow +
              "40; Label25=ms after this block; " + buttons},
      {9,
       "Label1=Block type; ComboBox1=Generalized data; Label8=Data length 16 of 1-bit symbols, takes 2 "
       "bytes; "
       "Label10=(Flag byte 255); Label11=Checksum byte 255; Button3=View data; Label22=Pilot/sync symbol "
       "table; "
       "Memo1=0: 0; 2168|1: 1; 667, 735; Label23=Pilot/sync stream; Memo2=0, 8063;  1, 1; "
       "Label24=Data stream symbol table; Memo3=0: 0; 855, 855|1: 3; 1710, 1710; " +
           pauseRow + "900; Label25=ms after this block; " + buttons},
      {10, "Label2=Pause for; Edit1=1500; Label3=ms; " + buttons},
      {11, "Label1=Group; Edit8=Intro; " + buttons},
      {12, ""},
      {13, "Label2=Jump to block; Edit1=11; " + buttons},
      {14, "Label2=Repeat; Edit1=3; Label3=times; " + buttons},
      {15, ""},
      {16, "Label1=Call sequence; Edit8=1, 17; " + buttons},
      {17, "Label22=Selections; Memo1=1:Load|18:Run; " + buttons},
      {18, "Label1=Set signal; ComboBox2=high; " + buttons},
      {19, "Label1=Text; Edit8=Hello; " + buttons},
      {20, "Label22=Message; Memo1=Line1|L2; Label9=Display for; Edit7=5; Label25=seconds; " + buttons},
      {21, "Label23=Author(s); Memo2=A|B; Label24=Comment(s); Memo3=Nice; " + buttons + "; Panel1"},
      {22, buttons + "; Panel3"},
      {23, "Memo2=; Memo3=; " + buttons + "; Panel2; Label27=Checksum script; Label28=Decryption script"},
      {25, "Label1=Instructions; Memo2=Press|key"},
      {26, ""},
      {27, ""},
  };
  Open(form.LeftWindow, EveryKind());
  for (const auto& [block, shown] : cases) {
    SCOPED_TRACE(block);
    // The buttons are turned on before each selection, so finding them off afterwards shows that
    // filling the panel did it.
    panel.Button1.Enabled = panel.Button2.Enabled = true;
    Select(block);
    EXPECT_EQ(Shown(panel), shown);
    EXPECT_FALSE(panel.Button1.Enabled);
    EXPECT_FALSE(panel.Button2.Enabled);
    // The flag has to be down again, or the change handlers would ignore what the user does next.
    EXPECT_FALSE(panel.PanelFilling);
  }
  // What the fields take: limits per block type, and word wrap in the memos.
  struct TLimit {
    int block;
    TControl* control;
    int maxLength;
    bool wordWrap;
  };
  // A one-byte length holds at most 255, which limits group names and texts; five digits are
  // enough for a pause of up to 65535. The rows are not in block order, so a limit left over from
  // another block would show.
  const TLimit limits[] = {
      {4, &panel.Edit8, 2000, false}, {11, &panel.Edit8, 255, false}, {16, &panel.Edit8, 0, false},
      {19, &panel.Edit8, 255, false}, {9, &panel.Memo1, 0, false},    {9, &panel.Memo2, 0, true},
      {9, &panel.Memo3, 0, false},    {17, &panel.Memo1, 0, false},   {20, &panel.Memo1, 255, true},
      {21, &panel.Memo2, 255, true},  {21, &panel.Memo3, 255, true},  {23, &panel.Memo2, 0, false},
      {24, &panel.Memo1, 255, true},  {24, &panel.Memo3, 0, false},   {25, &panel.Memo2, 0, true},
      {10, &panel.Edit1, 5, false}};
  for (const TLimit& limit : limits) {
    SCOPED_TRACE(limit.block);
    Select(limit.block);
    EXPECT_EQ(limit.control->MaxLength, limit.maxLength);
    EXPECT_EQ(limit.control->WordWrap, limit.wordWrap);
  }
  // The archive fields by their type bytes; an item of an unknown type is left out.
  Select(21);
  EXPECT_EQ(panel.Edit9.Text, "Game");
  // These fields belong to item types the block lacks, and the item of type 9 must not have landed
  // in one of them.
  for (TControl* other : {&panel.Edit10, &panel.Edit11, &panel.Edit12, &panel.Edit16})
    EXPECT_EQ(other->Text, "");
  // The POKEs block: the memos and the trainer editor (their contents are the editor's own).
  Select(24);
  EXPECT_TRUE(panel.Panel4.Visible && panel.Memo1.Visible && panel.Memo2.Visible && panel.Memo3.Visible);
  EXPECT_EQ(panel.Label22.Text + "/" + panel.Label23.Text + "/" + panel.Label24.Text,
            "General description/Trainer description/POKEs");
  EXPECT_TRUE(panel.Button1.Visible);
  EXPECT_FALSE(panel.Memo2Enlarged);
  Select(25);
  EXPECT_TRUE(panel.Memo2Enlarged);
}

TEST_F(PanelTest, StandardPilotLengthFollowsTheFlagByte) {
  struct TCase {
    Bytes data;
    const char* pilot;
    const char* length;
  };
  // The pilot length depends on the first data byte: 0xFF gives 3223 and 0x00 gives 8063. Without
  // data there is no flag byte, its line is hidden and the length is 3223.
  const TCase cases[] = {{{0xFF, 1, 0xFE}, "3223", "Data length 3 bytes"},
                         {{0x00, 1, 0x01}, "8063", "Data length 3 bytes"},
                         {{}, "3223", "Data none"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.pilot);
    // The same rule for a standard block's label and field and for the
    // standard values a pure data block offers.
    ShowBlock(TapeBuilder().Standard(1000, c.data).PureData(c.data), 1);
    EXPECT_EQ(panel.Label3.Text, std::string("Pilot length ") + c.pilot);
    // Edit2 is filled although the standard layout hides it, so a switch to turbo speed starts
    // from the standard value.
    EXPECT_EQ(panel.Edit2.Text, c.pilot);
    EXPECT_EQ(panel.Label8.Text, c.length);
    EXPECT_EQ(panel.Label10.Visible, !c.data.empty());
    Select(2);
    // A pure data block stores no pilot, so the value is worked out from its own first byte, and
    // the stream memo repeats it.
    EXPECT_EQ(panel.Edit2.Text, c.pilot);
    EXPECT_EQ(panel.Memo2.Text, std::string("0, ") + c.pilot + "; 1, 1");
  }
}

TEST_F(PanelTest, APartialLastByteLeavesStandardSpeedOutOfTheTypeList) {
  // With 5 bits used of the tenth byte the data is 9 bytes and 5 bits long, which a standard block
  // can't express, as it has no field for used bits.
  ShowBlock(TapeBuilder().Turbo(Bytes(10, 0x11), 5), 1);
  EXPECT_EQ(panel.Label8.Text, "Data length 9 bytes and 5 bits");
  EXPECT_EQ(panel.ComboBox1.Items,
            (std::vector<std::string>{"Turbo speed", "Pure data", "Generalized data"}));
  // Turbo speed is index 0 because the list starts one entry later. StandardSpeedOmitted turns an
  // index back into a type: index 1 below plus 1 is 2, pure data.
  EXPECT_EQ(panel.ComboBox1.ItemIndex, 0);
  EXPECT_EQ(panel.StandardSpeedOmitted, 1);

  // Choosing another type lays the panel out anew and keeps the fields.
  panel.Edit5.Text = "900";
  panel.ComboBox1.ItemIndex = 1;
  panel.ComboBox1Change();
  EXPECT_EQ(panel.ComboBox1.Items[panel.ComboBox1.ItemIndex], "Pure data");
  EXPECT_FALSE(panel.Edit1.Visible);
  EXPECT_TRUE(panel.Edit5.Visible);
  EXPECT_EQ(panel.Edit5.Text, "900");
  EXPECT_FALSE(panel.Label10.Visible);  // a pure data block has no flag byte line
  EXPECT_TRUE(panel.Button1.Enabled);
  EXPECT_TRUE(panel.Button2.Enabled);
}

TEST_F(PanelTest, ATurboBlockShownAsStandardSpeedTakesItsOwnPilotLength) {
  // The block stores a pilot length of 3223, while its flag byte 0x00 means 8063 for a standard
  // block, so the two sources can be told apart.
  ShowBlock(TapeBuilder().Turbo({0x00, 1, 1}), 1);
  EXPECT_EQ(panel.Edit2.Text, "3223");  // the turbo block's own field
  panel.ComboBox1.ItemIndex = 0;
  panel.ComboBox1Change();
  // Shown as standard speed, the length is worked out from the flag byte and not taken from Edit2,
  // since a standard block doesn't store one.
  EXPECT_EQ(panel.Label3.Text, "Pilot length 8063");
  EXPECT_FALSE(panel.Edit1.Visible);
  EXPECT_EQ(panel.Label8.Text, "Data length 3 bytes");
  EXPECT_EQ(panel.Label10.Text, "Flag byte 000");
  // As generalized data the memos hold the timings FillPanel wrote.
  panel.ComboBox1.ItemIndex = 3;
  panel.ComboBox1Change();
  EXPECT_TRUE(panel.Memo1.Visible && panel.Memo2.Visible && panel.Memo3.Visible);
  // The memo has 3223, the block's own value: the detour over standard speed changed the label and
  // left the memos as they were. The 3 bytes below are 24 symbols of one bit.
  EXPECT_EQ(panel.Memo2.Text, "0, 3223; 1, 1");
  EXPECT_EQ(panel.Label8.Text, "Data length 24 of 1-bit symbols, takes 3 bytes");
  EXPECT_EQ(panel.Label10.Text, "(Flag byte 000)");
}

TEST_F(PanelTest, TheRadixSwitchShowsTheBlockAgainInHex) {
  ShowBlock(TapeBuilder().Standard(1000, {0x01, 0x06, 0x07}), 1);
  EXPECT_EQ(panel.Label11.Text, "Checksum byte 007");
  panel.Edit7.Text = "12";
  // EditChange ignores a control that is not marked as changed by the user, so both this mark and
  // the call are needed to turn the buttons on.
  panel.Edit7.Modified = true;
  panel.EditChange(panel.Edit7);
  ASSERT_TRUE(panel.Button1.Enabled);

  // Switching the radix fills the panel again from the tape, so an edit not yet committed is lost.
  // 2168 is 8 * 256 + 7 * 16 + 8, hence 878, and 1000 is 3E8.
  form.StatusBarClick(0);
  EXPECT_EQ(panel.Label2.Text, "Pilot pulse 878");
  EXPECT_EQ(panel.Edit1.Text, "878");
  EXPECT_EQ(panel.Edit7.Text, "3E8");  // the stored pause, the typed one is gone
  // A byte is padded to two digits in hexadecimal and to three in decimal.
  EXPECT_EQ(panel.Label11.Text, "Checksum byte 07");
  EXPECT_EQ(panel.Memo1.Text, "0: 0; 878\r\n1: 0; 29B, 2DF");
  EXPECT_FALSE(panel.Button1.Enabled);
  EXPECT_FALSE(panel.Button2.Enabled);
}

TEST_F(PanelTest, TheChecksumLine) {
  // The script leaves the number of data bytes as its result, so the right checksum of a case is
  // the length of its data: a 4-byte block passes with 4 and fails with 5, whatever its other
  // bytes are.
  const Bytes wordScript = Assemble({"MOV R0,RFF"});  // the data length
  struct TCase {
    const char* what;
    TapeBuilder tape;
    int block;
    const char* line;  // "" hidden
    bool red;
  };
  // Without a Decode info record the last byte is compared with the xor of those before it: FF xor
  // C3 is 3C. Position -2 with length 2 takes the last two bytes, low byte first, so 4, 0 reads as
  // 0004. A record of length 255 uses the one before it. The line is hidden when there is nothing
  // to sum, when the position lies outside the data, and for a group checksum.
  const TCase cases[] = {
      {"xor passes", TapeBuilder().Standard(0, {0xFF, 0xC3, 0x3C}), 1, "Checksum byte 3C", false},
      {"xor fails", TapeBuilder().Standard(0, {0xFF, 0xC3, 0x0A}), 1, "Checksum byte 0A (should be 3C)",
       true},
      {"one byte is all checksum", TapeBuilder().Standard(0, {0xFF}), 1, "", false},
      {"partial last byte, no record", TapeBuilder().Turbo({1, 2, 3}, 4), 1, "", false},
      {"script word passes",
       TapeBuilder().Custom("Decode info", DecodeRecord(0, -1, 1, 0, 2, -2, wordScript)).Turbo({0, 0, 4, 0}),
       2, "Checksum word 0004", false},
      {"script word fails",
       TapeBuilder().Custom("Decode info", DecodeRecord(0, -1, 1, 0, 2, -2, wordScript)).Turbo({0, 0, 5, 0}),
       2, "Checksum word 0005 (should be 0004)", true},
      {"chained to the previous record",
       TapeBuilder()
           .Custom("Decode info", DecodeRecord(0, -1, 1, 0, 3, 0, wordScript))
           .Custom("Decode info", DecodeRecord(0, -1, 1, 0, 255))
           .PureData({4, 0, 0, 9}),
       3, "Checksum 3-byte 4", false},
      {"dword at the start",
       TapeBuilder()
           .Custom("Decode info", DecodeRecord(0, -1, 1, 0, 4, 0, wordScript))
           .PureData({5, 0, 0, 0, 9}),
       2, "Checksum dword 5", false},
      {"no checksum",
       TapeBuilder().Custom("Decode info", DecodeRecord(0, -1, 1, 0, 0)).Standard(0, {1, 2, 3}), 2, "",
       false},
      {"position outside the data",
       TapeBuilder().Custom("Decode info", DecodeRecord(0, -1, 1, 0, 1, 7)).Standard(0, {1, 2, 3}), 2, "",
       false},
      {"group checksum",
       TapeBuilder()
           .Group("g")
           .Custom("Decode info", DecodeRecord(optGroupChecksum, -1, 1, 0, 1))
           .Standard(0, {1, 2, 9})
           .GroupEnd(),
       3, "", false},
  };
  form.Settings.ShowHex = true;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShowBlock(c.tape, c.block);
    EXPECT_EQ(panel.Label11.Visible ? panel.Label11.Text : "", c.line);
    EXPECT_EQ(panel.Label11.Red, c.red);
  }
  form.Settings.ShowHex = false;
  // This is the failing xor case again, in decimal: 0A is 010 and 3C is 060. The index relies on
  // that case staying second in the table.
  ShowBlock(cases[1].tape, 1);
  EXPECT_EQ(panel.Label11.Text, "Checksum byte 010 (should be 060)");
}

TEST_F(PanelTest, DecodeInfoFields) {
  const Bytes script = Assemble({"MOV R0,RFF"});
  // The script is a single instruction, so the first line of the listing is the whole of it and
  // can be compared with a memo's text.
  const std::string listing = ListScript(script, TRadix{})[0];
  // The three records cover the checksum lengths 2, 255 and 0: one of its own, the previous
  // record's, and none. The first record carries both scripts.
  Open(form.LeftWindow,
       TapeBuilder()
           .Custom("Decode info", DecodeRecord(optFlipBytes | optGroupChecksum, 32768, 2,
                                               int32_t(script.size()), 2, -3, script, script))
           .Custom("Decode info", DecodeRecord(optReverseOrder, -1, 255, -1, 255))
           .Custom("Decode info", DecodeRecord(0, -1, 1, 0, 0)));

  Select(1);
  EXPECT_TRUE(panel.CheckBox2.Checked && panel.CheckBox7.Checked && !panel.CheckBox1.Checked);
  EXPECT_TRUE(panel.CheckBox3.Checked);
  EXPECT_EQ(panel.Edit17.Text, "32768");
  EXPECT_TRUE(panel.Edit17.Enabled);
  EXPECT_EQ(panel.Edit18.Text, "2");
  EXPECT_EQ(panel.Edit19.Text, "-3");
  EXPECT_EQ(panel.Edit20.Text, "2");
  EXPECT_TRUE(panel.Memo2.Visible && panel.Label27.Visible);
  EXPECT_EQ(panel.Memo2.Text, listing);
  EXPECT_TRUE(panel.Memo3.Visible && panel.Label28.Visible);
  EXPECT_EQ(panel.Memo3.Text, listing);

  // Checksum length 255: the previous record's information, nothing of its own.
  Select(2);
  EXPECT_TRUE(panel.CheckBox5.Checked);
  // A length of 255 shows as empty, locked fields rather than as a number, and CheckBox5 stands
  // for it.
  for (TControl* c : {&panel.Edit19, &panel.Edit20}) {
    EXPECT_EQ(c->Text, "");
    EXPECT_FALSE(c->Enabled);
  }
  EXPECT_FALSE(panel.Label21.Enabled || panel.Label29.Enabled);
  EXPECT_FALSE(panel.Memo2.Visible || panel.Label27.Visible);
  // A base address of -1 turns CheckBox3 off and locks Edit17; a flag count of 255 turns CheckBox4
  // on and locks Edit18.
  EXPECT_FALSE(panel.CheckBox3.Checked || panel.Edit17.Enabled);
  EXPECT_EQ(panel.Edit17.Text, "");
  EXPECT_TRUE(panel.CheckBox4.Checked);
  EXPECT_FALSE(panel.Edit18.Enabled || panel.Label20.Enabled);
  // Reverse order and a previous decryption script: no script memo, and
  // neither box can be switched while the other holds.
  EXPECT_TRUE(panel.CheckBox1.Checked && panel.CheckBox6.Checked);
  EXPECT_FALSE(panel.CheckBox1.Enabled || panel.CheckBox6.Enabled);
  EXPECT_FALSE(panel.Memo3.Visible || panel.Label28.Visible);

  // Checksum length 0: an empty offset, a length of 0, both open for a new length.
  Select(3);
  EXPECT_EQ(panel.Edit19.Text, "");
  EXPECT_EQ(panel.Edit20.Text, "0");
  EXPECT_TRUE(panel.Edit19.Enabled && panel.Edit20.Enabled);
  EXPECT_FALSE(panel.Memo2.Visible);
  EXPECT_TRUE(panel.Memo3.Visible);
  EXPECT_EQ(panel.Memo3.Text, "");
}

TEST_F(PanelTest, DecodeInfoInterlocks) {
  ShowBlock(TapeBuilder().Custom("Decode info", DecodeRecord(0, -1, 1, 0, 1)), 1);
  // A click changes the box first and then runs its handler, which goes by the new state, so the
  // order matters.
  auto click = [&](TControl& box, void (TBlockPanel::*handler)()) {
    box.Checked = !box.Checked;
    (panel.*handler)();
  };
  click(panel.CheckBox5, &TBlockPanel::CheckBox5Click);
  EXPECT_FALSE(panel.Edit19.Enabled || panel.Edit20.Enabled || panel.Label21.Enabled ||
               panel.Label29.Enabled);
  EXPECT_FALSE(panel.Memo2.Visible || panel.Label27.Visible);
  EXPECT_TRUE(panel.Button1.Enabled && panel.Button2.Enabled);

  click(panel.CheckBox1, &TBlockPanel::CheckBox1Click);
  EXPECT_FALSE(panel.CheckBox6.Enabled);
  EXPECT_FALSE(panel.Memo3.Visible || panel.Label28.Visible);
  // This box is cleared again before CheckBox6 is tried, since each of the two locks the other
  // while it is on.
  click(panel.CheckBox1, &TBlockPanel::CheckBox1Click);
  click(panel.CheckBox6, &TBlockPanel::CheckBox6Click);
  EXPECT_FALSE(panel.CheckBox1.Enabled);
  EXPECT_FALSE(panel.Memo3.Visible);
  click(panel.CheckBox6, &TBlockPanel::CheckBox6Click);
  EXPECT_TRUE(panel.CheckBox1.Enabled && panel.Memo3.Visible && panel.Label28.Visible);

  // The record has base address -1, so the box starts off and this click turns it on. CheckBox4
  // works the other way round: turning it on locks its field.
  click(panel.CheckBox3, &TBlockPanel::CheckBox3Click);
  EXPECT_TRUE(panel.Edit17.Enabled);
  click(panel.CheckBox4, &TBlockPanel::CheckBox4Click);
  EXPECT_FALSE(panel.Edit18.Enabled || panel.Label20.Enabled);

  // While the program fills the panel the handlers change nothing.
  panel.PanelFilling = true;
  // The click clears the box, which would lock Edit17 if the handler acted; the field staying
  // enabled shows that it did nothing.
  click(panel.CheckBox3, &TBlockPanel::CheckBox3Click);
  EXPECT_TRUE(panel.Edit17.Enabled);
  panel.PanelFilling = false;
}

TEST_F(PanelTest, OnlyTheUsersChangesEnableTheButtons) {
  ShowBlock(TapeBuilder().Pause(100), 1);
  panel.Edit1.Text = "5";
  panel.EditChange(panel.Edit1);  // not marked as the user's
  EXPECT_FALSE(panel.Button1.Enabled || panel.Button2.Enabled);
  panel.Edit1.Modified = true;
  panel.PanelFilling = true;
  panel.EditChange(panel.Edit1);
  EXPECT_FALSE(panel.Button1.Enabled || panel.Button2.Enabled);
  panel.PanelFilling = false;

  form.Settings.EditingUnlocked = false;  // locked: only Revert
  // A change made while editing is locked can be reverted but not committed.
  panel.EditChange(panel.Edit1);
  EXPECT_FALSE(panel.Button1.Enabled);
  EXPECT_TRUE(panel.Button2.Enabled);
  form.Settings.EditingUnlocked = true;
  // The list needs no Modified mark; its handler turns the buttons on by itself.
  panel.ComboBox2Change();
  EXPECT_TRUE(panel.Button1.Enabled);
}

TEST_F(PanelTest, NoBlockLeavesThePanelEmpty) {
  ShowBlock(TapeBuilder().Standard(0, {1, 2, 3}), 1);
  // Makes sure that the panel showed something before, or finding it empty afterwards would prove
  // nothing.
  ASSERT_TRUE(panel.Button1.Visible);
  form.MenuClick(TMenu::Left, TCommand::New);
  EXPECT_EQ(form.CurrentBlock, 0);
  EXPECT_EQ(Shown(panel), "");
  EXPECT_FALSE(form.MenuEnabled(TMenu::Block, TCommand::ViewAs));
  EXPECT_GT(events.PanelChanges, 0);
}

TEST_F(PanelTest, TheViewMenuFollowsTheBlockShown) {
  // This is a tape header: flag 0x00, type 3, a name of exactly 10 characters and three words, 18
  // bytes in all. The xor of them is added as the 19th byte, so the checksum is right.
  const Bytes header = Bytes{0x00, 0x03} + Text("name      ") + Word(6912) + Word(16384) + Word(32768);
  Bytes headerBlock = header;
  uint8_t sum = 0;
  for (uint8_t b : header) sum ^= b;
  headerBlock.push_back(sum);
  // The pure data block has the same bytes as the standard one, so a difference in the header view
  // can come from the block type alone.
  Open(form.LeftWindow, TapeBuilder().Standard(0, headerBlock).PureData(headerBlock).Pause(1));
  struct TCase {
    int block;
    bool viewAs, header;
  };
  for (const TCase& c : {TCase{1, true, true}, TCase{2, true, false}, TCase{3, false, false}}) {
    SCOPED_TRACE(c.block);
    Select(c.block);
    EXPECT_EQ(form.MenuEnabled(TMenu::Block, TCommand::ViewAs), c.viewAs);
    EXPECT_EQ(form.MenuEnabled(TMenu::Block, TCommand::View, 0), c.viewAs);
    EXPECT_EQ(form.MenuVisible(TMenu::Block, TCommand::View, ViewSystemVariables), c.viewAs);
    EXPECT_EQ(form.MenuEnabled(TMenu::Block, TCommand::View, ViewHeader), c.header);
    form.RightButtonDown(form.LeftWindow, c.block - 1, false, true);
    form.PopupMenuOpening();
    EXPECT_EQ(form.MenuEnabled(TMenu::Popup, TCommand::View, ViewHeader), c.header);
    // Unlike the block menu, the popup menu offers this item for the pause block too.
    EXPECT_TRUE(form.MenuEnabled(TMenu::Popup, TCommand::View, 0));
  }
}

TEST_F(PanelTest, FieldsThatClaimMoreThanTheBlockHoldsAreCutAtItsEnd) {
  // Each block's own count fields promise more text than it holds; the next
  // block's bytes must not show up.
  Open(form.LeftWindow, TapeBuilder()
                            .Raw(0x32, Word(3) + Bytes{1, 0, 50})
                            .Text("ZZZZ")
                            .Raw(0x28, Word(5) + Bytes{1} + Word(0) + Bytes{40} + Text("A"))
                            .Text("ZZZZ")
                            .Custom("Decode info", Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 1})
                            .Text("ZZZZ"));
  Select(1);
  // The item claims 50 characters, but the block ends right after the length byte, so the title is
  // empty.
  EXPECT_EQ(panel.Edit9.Text, "");
  Select(3);
  // Of the 40 characters claimed one is there. A relative target of 0 is the block itself, number
  // 3.
  EXPECT_EQ(panel.Memo1.Text, "3:A");
  Select(5);
  EXPECT_TRUE(panel.Panel2.Visible);
  // The record stops after the flag count, 6 bytes into the 11 fixed ones. The missing checksum
  // length shows as 0, and no script is listed.
  EXPECT_EQ(panel.Edit20.Text, "0");
  EXPECT_EQ(panel.Memo3.Text, "");
}

}  // namespace
