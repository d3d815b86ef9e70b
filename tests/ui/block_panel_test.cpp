// The block editor panel model: layout and filling per block type, the data
// facts and checksum line, the decode info fields and the enabling rules.
#include <gtest/gtest.h>

#include <string>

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
    if (named.Parent || !c.Visible) continue;
    if (!text.empty()) text += "; ";
    text += named.Name;
    if (named.Kind == TControlKind::Panel) continue;
    std::string value = c.Text;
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
  Bytes record = Bytes{options} + DWord(uint32_t(base)) + Bytes{flags} + DWord(uint32_t(decryptLength)) + Bytes{size};
  if (size != 0 && size != 255)
    record = record + DWord(uint32_t(pos)) + DWord(uint32_t(checksumScript.size())) + checksumScript;
  return record + decryptScript;
}

Bytes Assemble(std::vector<std::string> lines) { return AssembleScript(lines); }

class PanelTest : public UiTest {
 protected:
  // Opens the tape into the left list and puts the cursor on block b.
  void ShowBlock(const TapeBuilder& tape, int b) {
    Open(form.LeftWindow, tape);
    Select(b);
  }
  void Select(int b) {
    form.SelectLine(form.LeftWindow, b - 1);
    ASSERT_EQ(form.CurrentBlock, b);
  }
  TBlockPanel& panel = form.Panel;
};

// One block of every kind the panel lays out, with distinct field values.
TapeBuilder EveryKind() {
  const Bytes c64Rom = DWord(38) + Bytes(29, 0) + Bytes{8} + Bytes(3, 0) + U24(2) + Bytes{1, 2};
  const Bytes generalized = DWord(42) + Word(900) + DWord(2) + Bytes{2, 2} + DWord(16) + Bytes{2, 2} +
                            Bytes{0} + Word(2168) + Word(0) + Bytes{1} + Word(667) + Word(735) +  // pilot/sync symbols
                            Bytes{0} + Word(8063) + Bytes{1} + Word(1) +                          // stream
                            Bytes{0} + Word(855) + Word(855) + Bytes{3} + Word(1710) + Word(1710) +  // data symbols
                            Bytes{0xFF, 0xFF};
  const Bytes selections = Bytes{2} + Word(uint16_t(-16)) + Bytes{4} + Text("Load") + Word(1) + Bytes{3} + Text("Run");
  const Bytes archive = Bytes{4} + Bytes{0, 4} + Text("Game") + Bytes{2, 3} + Text("A\rB") + Bytes{255, 4} +
                        Text("Nice") + Bytes{9, 4} + Text("skip");
  return TapeBuilder()
      .Standard(1000, {0xFF, 0x01, 0x02, 0xFC})                                                   // 1
      .Raw(0x11, Word(2000) + Word(600) + Word(700) + Word(800) + Word(1600) + Word(4000) + Bytes{8} +
                     Word(500) + U24(4) + Bytes{0x00, 0x10, 0x20, 0x30})                          // 2
      .PureTone(2100, 4000)                                                                       // 3
      .Pulses({667, 735})                                                                         // 4
      .PureData({0xAA, 0x55, 0xFF}, 8, 20)                                                        // 5
      .Raw(0x15, Word(79) + Word(30) + Bytes{8} + U24(10) + Bytes(10, 0x55))                      // 6
      .Raw(0x16, c64Rom)                                                                          // 7
      .Raw(0x18, DWord(12) + Word(40) + U24(44100) + Bytes{2} + DWord(1234) + Bytes{1, 2})        // 8
      .Raw(0x19, generalized)                                                                     // 9
      .Pause(1500)                                                                                // 10
      .Group("Intro")                                                                             // 11
      .GroupEnd()                                                                                 // 12
      .Jump(-2)                                                                                   // 13
      .Loop(3)                                                                                    // 14
      .LoopEnd()                                                                                  // 15
      .Raw(0x26, Word(2) + Word(uint16_t(-15)) + Word(1))                                         // 16
      .Raw(0x28, Word(uint16_t(selections.size())) + selections)                                  // 17
      .Raw(0x2B, DWord(1) + Bytes{1})                                                             // 18
      .Text("Hello")                                                                              // 19
      .Raw(0x31, Bytes{5, 8} + Text("Line1\rL2"))                                                 // 20
      .Raw(0x32, Word(uint16_t(archive.size())) + archive)                                        // 21
      .Raw(0x33, Bytes{1, 0, 1, 1})                                                               // 22
      .Custom("Decode info", DecodeRecord(0, -1, 1, 0, 1))                                        // 23
      .Custom("POKEs", Bytes{0, 0})                                                               // 24
      .Custom("Instructions", Text("Press\rkey"))                                                 // 25
      .Custom("Other", {})                                                                        // 26
      .Raw(0x2A, DWord(0));                                                                       // 27
}

TEST_F(PanelTest, EveryBlockTypeIsLaidOutAndFilled) {
  const std::string pauseRow = "Label9=Pause; Edit7=";
  const std::string buttons = "Button1=Commit; Button2=Revert";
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
      {6, "Label2=79 T states per sample; Label4=Length 80 samples; " + pauseRow + "30; Label25=ms after this block; " +
              buttons},
      {7, "Label8=Data length 2 bytes"},
      {8, "Label2=Z-RLE compression; Label4=Sampling rate 44100 Hz; Label6=Length 1234 pulses; " + pauseRow +
              "40; Label25=ms after this block; " + buttons},
      {9,
       "Label1=Block type; ComboBox1=Generalized data; Label8=Data length 16 of 1-bit symbols, takes 2 bytes; "
       "Label10=(Flag byte 255); Label11=Checksum byte 255; Button3=View data; Label22=Pilot/sync symbol table; "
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
    panel.Button1.Enabled = panel.Button2.Enabled = true;
    Select(block);
    EXPECT_EQ(Shown(panel), shown);
    EXPECT_FALSE(panel.Button1.Enabled);
    EXPECT_FALSE(panel.Button2.Enabled);
    EXPECT_FALSE(panel.PanelFilling);
  }
  // The archive fields by their type bytes; an item of an unknown type is left out.
  Select(21);
  EXPECT_EQ(panel.Edit9.Text, "Game");
  for (TControl* other : {&panel.Edit10, &panel.Edit11, &panel.Edit12, &panel.Edit16}) EXPECT_EQ(other->Text, "");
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

}  // namespace
