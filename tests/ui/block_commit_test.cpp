// Commit of the block editor panel: the fields the panel holds written back
// into the block under the cursor, converting between the data block types,
// and every failure leaving tape, list and panel as they were.
#include <algorithm>
#include <array>
#include <functional>
#include <sstream>

#include "script/decode_info.h"
#include "script/interpreter.h"
#include "signal/pulses.h"
#include "support/expect_throw_msg.h"
#include "support/tape_from_bytes.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/errors.h"
#include "ui/titles.h"
#include "ui_fixture.h"

namespace {

// The data types of the block-type list, by choice.
enum { Standard = 0, Turbo = 1, Pure = 2, Generalized = 3 };

// The ID and body of block b.
// Where two sample streams first differ; -1 when they are the same.
int64_t FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return -1;
  // The search ends with the shorter stream, so when one stream is a prefix of the other the
  // result is the shorter length: "abc" against "abcd" gives 3. Without the min, mismatch would
  // read past the end of b whenever a is longer.
  const auto [x, y] = std::mismatch(a.begin(), a.begin() + int64_t(std::min(a.size(), b.size())), b.begin());
  return x - a.begin();
}

// Every sample of the whole tape as a square wave, one per T-state, so that
// two tapes give the same samples exactly when they give the same pulses.
std::string Pulses(const TTape& tape) {
  TRenderSession session(tape, TRenderOptions{3500000, false, false});
  std::ostringstream out;
  session.OutStream = &out;
  session.SampleBuffer.assign(1 << 16, 0);
  // Both pointers point into SampleBuffer, so the buffer gets its size first; a resize after this
  // would leave them dangling.
  session.WritePos = session.SampleBuffer.data();
  session.BufferEnd = session.SampleBuffer.data() + session.SampleBuffer.size();
  session.PlayBlock = 1;
  RunTape(session);
  // The last samples of the run are still in the buffer, up to WritePos, so the result is what
  // went to the stream followed by that rest. Without the append the tail of the tape would drop
  // out of the comparison.
  std::string samples = out.str();
  samples.append(reinterpret_cast<const char*>(session.SampleBuffer.data()),
                 size_t(session.WritePos - session.SampleBuffer.data()));
  return samples;
}

// A custom info block's ID and body.
Bytes CustomBlock(std::string identification, const Bytes& info) {
  // Shorter names are padded with blanks to 16 characters and a longer one would be cut, so the
  // length that follows sits at a fixed place, 17 bytes after the block's start.
  identification.resize(16, ' ');
  return Bytes{0x35} + Bytes(identification.begin(), identification.end()) + DWord(uint32_t(info.size())) +
         info;
}

// Standard timing as the panel shows it for generalized data: the three memos.
const char* StandardPilotTable = "0: 0; 2168\r\n1: 0; 667, 735";
// Each line gives a symbol's flag and then its pulses: a 0 bit is two pulses of 855, a 1 bit two
// of 1710.
const char* StandardDataTable = "0: 0; 855, 855\r\n1: 0; 1710, 1710";

// A test shows a block, writes the panel's fields and commits. The texts are set directly, without
// the handlers that typing would run, so a test that depends on the buttons being on has to set
// them itself.
class CommitTest : public UiTest {
 public:
  TBlockPanel& panel = form.Panel;
  TTape& tape = form.LeftTape;

  // Opens the tape in the left window and puts block b under the cursor.
  void Show(const TapeBuilder& builder, int b = 1) {
    form.LeftWindow.SetModified(false);  // no question about saving the last one
    Open(form.LeftWindow, builder);
    Select(b);
  }
  void Select(int b) { form.SelectLine(form.LeftWindow, form.LeftWindow.LineOfBlock(b)); }

  // The type choice as the user makes it and the timing edits of a data
  // block: Edit1 .. Edit7.
  void Timings(int choice, int omitted, const std::array<std::string, 7>& edits) {
    // This is 1 when the type list lacks "Standard speed" and has to match the block shown,
    // because it turns the choice into a list index: Pure is 2, so with one entry omitted it is
    // index 1. Standard with one omitted would give -1.
    panel.StandardSpeedOmitted = omitted;
    panel.ComboBox1.ItemIndex = choice - omitted;
    panel.ComboBox1Change();  // as a choice in the list lays the panel out
    TControl* fields[] = {&panel.Edit1, &panel.Edit2, &panel.Edit3, &panel.Edit4,
                          &panel.Edit5, &panel.Edit6, &panel.Edit7};
    // The texts go in after the layout, so they stand whatever ComboBox1Change does to the fields.
    // In order they are pilot pulse, pilot length, the two sync pulses, zero pulse, one pulse and
    // pause; an entry given as "" blanks its field.
    for (size_t k = 0; k < edits.size(); ++k) fields[k]->Text = edits[k];
  }
  void Memos(const std::string& pilot, const std::string& stream, const std::string& data) {
    panel.Memo1.Text = pilot;
    panel.Memo2.Text = stream;
    panel.Memo3.Text = data;
  }
  // Commits and expects it to pass without a message.
  void Commit() {
    // Button1Click returns whether the block was written. The message list must be empty too, so a
    // test that has provoked a message clears dialogs.Shown before it calls this.
    EXPECT_TRUE(form.Button1Click());
    EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{}));
  }
};

}  // namespace

TEST_F(CommitTest, StandardToTurboWithThePanelDefaults) {
  // The pilot length the panel shows follows the flag byte.
  for (const auto& [flag, pilotLength] : {std::pair<uint8_t, int>{0x00, 8063}, {0xFF, 3223}}) {
    SCOPED_TRACE(pilotLength);
    const Bytes data{flag, 1, 2, 3};
    Show(TapeBuilder().Standard(1234, data));
    Timings(Turbo, 0, {"2168", std::to_string(pilotLength), "667", "735", "855", "1710", "1234"});
    Commit();
    // The stored order is not that of the fields: the pilot length, second in the panel, comes
    // after the one pulse. The 8 says that the last byte is used in full, and U24(4) counts the
    // data bytes with the flag byte.
    EXPECT_EQ(BlockImage(tape, 1),
              (Bytes{0x11} + Word(2168) + Word(667) + Word(735) + Word(855) + Word(1710) +
               Word(uint32_t(pilotLength)) + Bytes{8} + Word(1234) + U24(4) + data));
    EXPECT_TRUE(form.LeftWindow.Modified);
    EXPECT_EQ(form.LeftWindow.Descriptions[0], "1  Turbo loading data ");
    EXPECT_FALSE(panel.Button1.Enabled);
    EXPECT_FALSE(panel.Button2.Enabled);
  }
}

TEST_F(CommitTest, ConversionsKeepTheDataAndItsPartialByte) {
  const Bytes data{0xFF, 0x12, 0xE0};
  Show(TapeBuilder().Pause(10).Turbo(data, 3, 700), 2);
  // A partial last byte: the list lacks "Standard speed", Pure data is item 1.
  Timings(Pure, 1, {"", "", "", "", "900", "1800", "250"});
  Commit();
  // The 3 used bits come from the old block, since Timings writes no field for them; the pulses
  // and the pause come from the panel.
  EXPECT_EQ(BlockImage(tape, 2),
            (Bytes{0x14} + Word(900) + Word(1800) + Bytes{3} + Word(250) + U24(3) + data));
  // The block before is untouched and the table follows the shorter block.
  EXPECT_EQ(tape.Blocks[2].Offset, 10 + 3);
  // The file header takes 10 bytes, the pause block 3, and the pure data block an ID, 10 bytes of
  // fields and 3 of data: 27 in all. Turbo data has 18 bytes of fields, so the image was 8 bytes
  // longer before.
  EXPECT_EQ(tape.Image.size(), size_t(10 + 3 + 1 + 10 + 3));

  // Pure data back to turbo: the used bits stay 3.
  Timings(Turbo, 1, {"1000", "20", "400", "500", "900", "1800", "250"});
  Commit();
  EXPECT_EQ(BlockImage(tape, 2), (Bytes{0x11} + Word(1000) + Word(400) + Word(500) + Word(900) + Word(1800) +
                                  Word(20) + Bytes{3} + Word(250) + U24(3) + data));
}

TEST_F(CommitTest, GeneralizedDataPlaysAsTheBlockItWasMadeFrom) {
  // A standard block given the standard timing as symbol tables plays the
  // same pulses, and committed back as standard speed is the same block.
  const TapeBuilder standard = TapeBuilder().Standard(1000, {0xFF, 0x5A, 0x81, 0x24});
  TTape original;
  // This second copy of the tape is loaded outside the form, so commits don't touch it and it can
  // serve as the reference.
  ASSERT_EQ(LoadBytes(original, standard.File()), 0);
  const std::string pulses = Pulses(original);
  Show(standard);
  Timings(Generalized, 0, {"", "", "", "", "", "", "1000"});
  // The stream is made of pairs of symbol and repeat count: symbol 0, one pulse of 2168, is played
  // 3223 times, then symbol 1, the two sync pulses, once. The blank timing fields are no error, as
  // generalized data takes just the pause from them.
  Memos(StandardPilotTable, "0, 3223; 1, 1", StandardDataTable);
  Commit();
  EXPECT_EQ(tape.BlockId(1), idGeneralizedData);
  EXPECT_EQ(tape.LocateData(1).WholeBytes, 4);
  // The two blocks differ in ID and length, so their pulses are compared. A failure then reports
  // the index of the first differing sample instead of printing two long strings.
  EXPECT_EQ(FirstDifference(Pulses(tape), pulses), -1);

  Timings(Standard, 0, {"", "", "", "", "", "", "1000"});
  Commit();
  EXPECT_EQ(tape.Image, original.Image);

  // Turbo data of 19 bits with its own timing, as 1-bit symbols.
  const TapeBuilder turbo =
      TapeBuilder().Raw(0x11, Word(600) + Word(300) + Word(350) + Word(400) + Word(800) + Word(40) +
                                  Bytes{3} + Word(20) + U24(3) + Bytes{0xA5, 0x0F, 0xC0});
  ASSERT_EQ(LoadBytes(original, turbo.File()), 0);
  Show(turbo);
  Timings(Generalized, 1, {"", "", "", "", "", "", "20"});
  Memos("0: 0; 600\r\n1: 0; 300, 350", "0, 40;\r\n1, 1", "0: 0; 400, 400\r\n1: 0; 800, 800");
  Commit();
  // The 19 one-bit symbols are 2 whole bytes and 3 bits of a third, so the used bits of the turbo
  // block live on in the symbol count.
  EXPECT_EQ(tape.LocateData(1).WholeBytes, 2);
  EXPECT_EQ(tape.LocateData(1).LastBits, 3);
  EXPECT_EQ(FirstDifference(Pulses(tape), Pulses(original)), -1);
}

TEST_F(CommitTest, GeneralizedDataBody) {
  // In binary this is 10 11 01 00, the symbols 2, 3, 1 and 0, so the one byte uses each of the
  // four symbols defined below.
  const Bytes data{0xB4};
  Show(TapeBuilder().PureData(data));
  // Two-bit symbols; the pilot/sync table is dropped with an empty stream.
  Timings(Generalized, 0, {"", "", "", "", "", "", "5"});
  // In data symbol 0 the 700 stands behind a 0, which ends the symbol, so it is stored as 0 as
  // well.
  Memos("0: 0; 100", "", "0: 1; 500, 0, 700\r\n1: 0; 10, 20, 30\r\n2: 3; 9\r\n3: 2; 8");
  Commit();
  // Each symbol takes a flag byte and as many words as the longest symbol has pulses, here 3, with
  // zeros filling up the shorter ones: "3: 2; 8" becomes 2, 8, 0, 0.
  const Bytes table = Bytes{1} + Word(500) + Word(0) + Word(0) + Bytes{0} + Word(10) + Word(20) + Word(30) +
                      Bytes{3} + Word(9) + Word(0) + Word(0) + Bytes{2} + Word(8) + Word(0) + Word(0);
  // The length counts what follows it: 14 bytes of fixed fields, 4 symbols of 7 bytes and 1 byte
  // of data, 43 in all. The 14 include the pair 3, 4 added in the check below. DWord(4) counts
  // symbols, not bytes.
  const Bytes fields = DWord(uint32_t(14 + table.size() + 1)) + Word(5) + DWord(0) + Bytes{0, 0} + DWord(4);
  EXPECT_EQ(BlockImage(tape, 1), (Bytes{0x19} + fields + Bytes{3, 4} + table + data));

  // 256 pilot/sync symbols are stored as 0; the stream entries follow.
  std::string symbols;
  // The label before the colon is a letter here, so symbols are numbered by their place in the
  // list. The count of 256 is one more than a byte can hold.
  for (int k = 0; k < 256; ++k) symbols += "s: 0; 7\r\n";
  Memos(symbols, "255, 2", "0: 0; 1\r\n1: 0; 2");
  Commit();
  const TBlockFields f(tape, 1);
  EXPECT_EQ(f.Get(GeneralizedLayout::Totp), 1u);
  EXPECT_EQ(f.Get(GeneralizedLayout::Npp), 1u);
  EXPECT_EQ(f.Get(GeneralizedLayout::Asp), 0u);
  EXPECT_EQ(f.Get(GeneralizedLayout::Totd), 8u);
  // There are 18 bytes of fixed fields, 256 symbols of a flag and one word, one stream entry of a
  // byte and a word, and two data symbols of 3 bytes: 18 + 768 + 3 + 6 = 795.
  EXPECT_EQ(tape.LocateData(1).DataOffset, tape.BodyOffset(1) + 18 + 256 * 3 + 3 + 2 * 3);
}

TEST_F(CommitTest, OtherBlocks) {
  struct TCase {
    const char* Name;
    TapeBuilder Block;  // block 5 of the tape, after four pauses
    std::function<void(TBlockPanel&)> Fields;
    Bytes Want;  // ID and body
  };
  // One trainer "In" of one POKE 23755,0/0 without a bank.
  const Bytes trainers = Bytes{1, 2, 'I', 'n', 1, 8} + Word(23755) + Bytes{0, 0};
  // Jump, call and select targets are typed as block numbers and stored relative to the block
  // itself, number 5: target 1 becomes -4, 5 becomes 0 and 6 becomes 1. An empty selection line is
  // skipped, while the blank after the colon in "3 : Load" is kept, which makes 5 characters.
  const TCase cases[] = {
      {"pure tone", TapeBuilder().PureTone(1, 1),
       [](TBlockPanel& p) { p.Edit1.Text = "2168"; p.Edit2.Text = " 0100"; },
       Bytes{0x12} + Word(2168) + Word(100)},
      {"pulses", TapeBuilder().Pulses({1, 2, 3}), [](TBlockPanel& p) { p.Edit8.Text = "100, 200;300"; },
       Bytes{0x13, 3} + Word(100) + Word(200) + Word(300)},
      {"no pulses", TapeBuilder().Pulses({1}), [](TBlockPanel& p) { p.Edit8.Text = " "; }, Bytes{0x13, 0}},
      {"direct recording pause", TapeBuilder().Raw(0x15, Word(79) + Word(1) + Bytes{8} + U24(1) + Bytes{0x55}),
       [](TBlockPanel& p) { p.Edit7.Text = "300"; },
       Bytes{0x15} + Word(79) + Word(300) + Bytes{8} + U24(1) + Bytes{0x55}},
      {"pause", TapeBuilder().Pause(1), [](TBlockPanel& p) { p.Edit1.Text = "0"; }, Bytes{0x20} + Word(0)},
      {"group", TapeBuilder().Group("old"), [](TBlockPanel& p) { p.Edit8.Text = "New name  "; },
       Bytes{0x21, 8, 'N', 'e', 'w', ' ', 'n', 'a', 'm', 'e'}},
      {"jump back", TapeBuilder().Jump(1), [](TBlockPanel& p) { p.Edit1.Text = "1"; },
       Bytes{0x23} + Word(uint16_t(-4))},
      {"jump here", TapeBuilder().Jump(1), [](TBlockPanel& p) { p.Edit1.Text = "5"; }, Bytes{0x23} + Word(0)},
      {"loop", TapeBuilder().Loop(5), [](TBlockPanel& p) { p.Edit1.Text = "65535"; },
       Bytes{0x24} + Word(65535)},
      {"calls", TapeBuilder().Raw(0x26, Word(0)), [](TBlockPanel& p) { p.Edit8.Text = "1, 6; 5"; },
       Bytes{0x26} + Word(3) + Word(uint16_t(-4)) + Word(1) + Word(0)},
      {"select", TapeBuilder().Raw(0x28, Word(1) + Bytes{0}),
       [](TBlockPanel& p) { p.Memo1.Text = "3 : Load\r\n\r\n6:Game"; },
       Bytes{0x28} + Word(16) + Bytes{2} + Word(uint16_t(-2)) + Bytes{5, ' ', 'L', 'o', 'a', 'd'} + Word(1) +
           Bytes{4, 'G', 'a', 'm', 'e'}},
      {"signal level", TapeBuilder().Raw(0x2B, DWord(1) + Bytes{0}),
       [](TBlockPanel& p) { p.ComboBox2.ItemIndex = 1; }, Bytes{0x2B} + DWord(1) + Bytes{1}},
      {"text", TapeBuilder().Text("x"), [](TBlockPanel& p) { p.Edit8.Text = ""; }, Bytes{0x30, 0}},
      {"message", TapeBuilder().Raw(0x31, Bytes{5, 1, 'x'}),
       [](TBlockPanel& p) {
         p.Edit7.Text = "255";
         // A line break is stored as a single CR, and the blank and the break at the end are cut:
         // 6 + 1 + 10 = 17 characters.
         p.Memo1.Text = "Side A\r\nPress PLAY \r\n";
       },
       Bytes{0x31, 255, 17} + Bytes{'S', 'i', 'd', 'e', ' ', 'A', '\r', 'P', 'r', 'e', 's', 's', ' ', 'P', 'L',
                                    'A', 'Y'}},
      {"archive, title and comment",
       TapeBuilder().Raw(0x32, Word(1) + Bytes{0}),
       [](TBlockPanel& p) {
         // The title loses its trailing blank, the blank Edit12 gives no item, and Memo3 is stored
         // as type 255. The length is 1 for the count, 6 for the title and 5 for the comment, 12
         // in all.
         p.Edit9.Text = "Game ";
         p.Edit12.Text = "   ";
         p.Memo3.Text = "a\r\nb\r\n";
       },
       Bytes{0x32} + Word(12) + Bytes{2, 0, 4, 'G', 'a', 'm', 'e', 255, 3, 'a', '\r', 'b'}},
      {"archive, only blanks", TapeBuilder().Raw(0x32, Word(4) + Bytes{1, 0, 1, 'x'}),
       [](TBlockPanel& p) { p.Edit9.Text = "  "; }, Bytes{0x32} + Word(1) + Bytes{0}},
      {"archive, every field in type order", TapeBuilder().Raw(0x32, Word(1) + Bytes{0}),
       [](TBlockPanel& p) {
         // The controls are listed in panel order, and each gets its own type number as text, with
         // F for 255: Edit10 is type 5, Memo2 type 2. A field stored under the wrong type is then
         // plain to see. Ten items of 3 bytes and the count make 31.
         TControl* fields[] = {&p.Edit9, &p.Edit10, &p.Edit11, &p.Edit12, &p.Edit13,
                               &p.Edit14, &p.Edit15, &p.Edit16, &p.Memo2, &p.Memo3};
         const char* texts[] = {"0", "5", "1", "3", "4", "7", "6", "8", "2", "F"};
         for (int k = 0; k < 10; ++k) fields[k]->Text = texts[k];
       },
       Bytes{0x32} + Word(31) + Bytes{10, 0, 1, '0', 1, 1, '1', 2, 1, '2', 3, 1, '3', 4, 1, '4',
                                      5, 1, '5', 6, 1, '6', 7, 1, '7', 8, 1, '8', 255, 1, 'F'}},
      {"hardware", TapeBuilder().Raw(0x33, Bytes{1, 0, 0, 0}),
       [](TBlockPanel& p) { p.WorkingBody = {2, 0, 1, 1, 2, 3, 0}; }, Bytes{0x33, 2, 0, 1, 1, 2, 3, 0}},
      {"pokes", TapeBuilder().Custom("POKEs", Bytes{1, 'x', 0}),
       [&](TBlockPanel& p) {
         p.Memo1.Text = "Lives\r\n";
         p.WorkingBody = trainers;
       },
       CustomBlock("POKEs", Bytes{5, 'L', 'i', 'v', 'e', 's'} + trainers)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs.Shown.clear();
    // File() gives a whole tape whose first 10 bytes are the header. Byte 10 is the block's ID and
    // the rest its body, so the block can be placed again as number 5, with pauses on both sides.
    const Bytes block = c.Block.File();
    Show(Pauses(4).Raw(block[10], Bytes(block.begin() + 11, block.end())).Pause(9), 5);
    dialogs.Shown.clear();  // the check after opening may complain about the block
    // Opening has filled the panel from the old block. Resetting the controls leaves just what the
    // case sets, so a right result can't come from leftover values.
    for (const TNamedControl& control : panel.Controls()) *control.Control = TControl{};
    c.Fields(panel);
    Commit();
    EXPECT_EQ(BlockImage(tape, 5), c.Want);
    const std::vector<int> tags = Tags(tape);
    EXPECT_EQ(std::vector<int>(tags.begin(), tags.begin() + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(tags.back(), 9);
    // Length includes the ID byte, so the next block has to start exactly where this one ends,
    // whatever size the commit gave it.
    EXPECT_EQ(tape.Blocks[6].Offset, tape.Blocks[5].Offset + tape.Blocks[5].Length);
  }
}

TEST_F(CommitTest, DecodeInfoRecord) {
  const std::vector<std::string> checksum = {"MOV R0,1"}, decrypt = {"MOV R1,2", "MOV R2,3"};
  const TapeBuilder record =
      TapeBuilder().Custom("Decode info", Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 1} + DWord(0) + Bytes{1} +
                                              DWord(uint32_t(-1)) + DWord(0));
  Show(record);
  // Checksum length 0: 11 bytes of record, then the decryption script.
  panel.CheckBox3.Checked = true;
  panel.Edit17.Text = "32768";
  panel.Edit18.Text = "2";
  panel.Edit20.Text = "0";
  panel.Memo3.Text = "MOV R1,2\r\nMOV R2,3";
  Commit();
  TDecodeInfo want;
  want.BaseAddress = 32768;
  want.FlagCount = 2;
  want.ChecksumSize = 0;
  want.DecryptScript = AssembleScript(decrypt, TRadix{});
  want.DecryptLength = int32_t(want.DecryptScript.size());
  EXPECT_EQ(ReadDecodeInfo(tape, 1)->DecryptScript, want.DecryptScript);
  // The body begins with 16 bytes of name and 4 of length, so the record starts at 20. Length
  // counts the ID byte, which Body leaves out, hence the - 1.
  EXPECT_EQ(Bytes(tape.Body(1) + 20, tape.Body(1) + tape.Blocks[1].Length - 1), DecodeInfoRecord(want));
  // The 11 bytes are options 1, base address 4, flag count 1, decryption length 4 and checksum
  // length 1. With a checksum length of 0 no position or checksum script follows.
  EXPECT_EQ(TBlockFields(tape, 1).Get(CustomInfoLayout::InfoLength), 11 + want.DecryptScript.size());

  // Everything from the previous record, the options and a checksum script.
  panel.CheckBox3.Checked = false;
  panel.CheckBox4.Checked = true;
  panel.CheckBox5.Checked = false;
  panel.Edit20.Text = "2";
  panel.Edit19.Text = "-3";
  panel.Memo2.Text = "MOV R0,1";
  panel.CheckBox1.Checked = true;  // reverse order: no decryption
  panel.CheckBox2.Checked = true;
  panel.CheckBox7.Checked = true;
  Commit();
  const std::optional<TDecodeInfo> stored = ReadDecodeInfo(tape, 1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Options, optReverseOrder | optFlipBytes | optGroupChecksum);
  // Edit17 and Edit18 were last given 32768 and 2, but the check boxes outrank them, so -1 and 255
  // are stored.
  EXPECT_EQ(stored->BaseAddress, -1);
  EXPECT_EQ(stored->FlagCount, 255);
  EXPECT_EQ(stored->ChecksumSize, 2);
  EXPECT_EQ(stored->ChecksumPos, -3);
  EXPECT_EQ(stored->ChecksumScript, AssembleScript(checksum, TRadix{}));
  // Reverse order rules out a decryption script, so the length is 0 although a script was entered
  // before the first commit.
  EXPECT_EQ(stored->DecryptLength, 0);

  panel.CheckBox1.Checked = false;
  panel.CheckBox5.Checked = true;
  panel.CheckBox6.Checked = true;
  Commit();
  EXPECT_EQ(ReadDecodeInfo(tape, 1)->ChecksumSize, 255);
  EXPECT_EQ(ReadDecodeInfo(tape, 1)->DecryptLength, -1);
  // What is left is the ID, 20 bytes of name and length and the bare 11 bytes of record; the
  // checksum position and script of the last commit are gone.
  EXPECT_EQ(tape.Blocks[1].Length, 1 + 20 + 11);
}

// Each failure shows its message and leaves the tape, the list, the panel
// and the buttons as they were.
TEST_F(CommitTest, FailuresChangeNothing) {
  struct TCase {
    const char* Name;
    int Block;
    std::function<void(CommitTest&)> Fields;
    std::string Text, Title;
  };
  const std::string lines300 = [] {
    std::string text;
    for (int k = 0; k < 300; ++k) text += "1:x\r\n";
    return text;
  }();
  const std::string pulses300 = [] {
    std::string text = "1";
    for (int k = 1; k < 300; ++k) text += ",1";
    return text;
  }();
  // The other six fields hold valid numbers, so the message must come from Edit1. The text is
  // captured by value because the function runs long after the argument is gone.
  const auto turbo = [](const std::string& edit1) {
    return [edit1](CommitTest& t) { t.Timings(Turbo, 0, {edit1, "1", "1", "1", "1", "1", "1"}); };
  };
  // A number too large for an integer gets the same message as letters, while 65536 parses and
  // then fails the range check. A blank timing field is quoted as '', but the second call keeps
  // its blank as ' 0'.
  const TCase cases[] = {
      {"letters", 1, turbo("abc"), "'abc' is not a valid integer value", TitleInputError},
      {"blank", 1, turbo("  "), "'' is not a valid integer value", TitleInputError},
      {"huge", 1, turbo("99999999999"), "'99999999999' is not a valid integer value", TitleInputError},
      {"too big", 1, turbo("65536"), "The number '65536' should be between 0 and 65535", TitleInputError},
      {"negative", 1, turbo("-1"), "The number '-1' should be between 0 and 65535", TitleInputError},
      {"pause last", 1,
       [](CommitTest& t) {
         // The six numbers before the pause are valid, so the failure comes at the last field. A
         // commit that wrote each field as it read it would have changed the tape by then.
         t.Timings(Turbo, 0, {"1", "2", "3", "4", "5", "6", "x"});
       },
       "'x' is not a valid integer value", TitleInputError},
      {"odd stream", 1,
       [](CommitTest& t) {
         t.Timings(Generalized, 0, {"", "", "", "", "", "", "1"});
         t.Memos(StandardPilotTable, "0, 1, 1", StandardDataTable);
       },
       "Odd number of numbers in the pilot/sync block", TitleInputError},
      {"no data symbols", 1,
       [](CommitTest& t) {
         t.Timings(Generalized, 0, {"", "", "", "", "", "", "1"});
         t.Memos("", "", "");
       },
       "Data not empty - specify some data symbols", TitleInputError},
      {"symbol size", 1,
       [](CommitTest& t) {
         t.Timings(Generalized, 0, {"", "", "", "", "", "", "1"});
         // Five symbols need 3 bits each, and 3 does not divide the 16 bits of the 2 data bytes.
         t.Memos("", "", "0: 0; 1\r\n1: 0; 1\r\n2: 0; 1\r\n3: 0; 1\r\n4: 0; 1");
       },
       "Data length incompatible with the symbol length of 3 bits", TitleInputError},
      {"undefined data symbol", 1,
       [](CommitTest& t) {
         // Three symbols take 2 bits each, which divides 16, so this case gets past the length
         // check and fails at the first two bits of 0xFF.
         t.Timings(Generalized, 0, {"", "", "", "", "", "", "1"});
         t.Memos("", "", "0: 0; 1\r\n1: 0; 1\r\n2: 0; 1");  // data FF 01 holds symbol 3
       },
       "Data symbol 3 at offset 0 is not defined in the symbol table", TitleInputError},
      {"300 pulses", 3, [&](CommitTest& t) { t.panel.Edit8.Text = pulses300; },
       "You can specify at most 255 pulses.", TitleInputError},
      {"300 selections", 4, [&](CommitTest& t) { t.panel.Memo1.Text = lines300; }, "Too much selections",
       TitleInputError},
      {"jump beyond", 5, [](CommitTest& t) { t.panel.Edit1.Text = "9"; },
       "The number '9' should be between 1 and 8", TitleInputError},
      {"loop once", 6, [](CommitTest& t) { t.panel.Edit1.Text = "1"; },
       "The number '1' should be between 2 and 65535", TitleInputError},
      {"call zero", 7, [](CommitTest& t) { t.panel.Edit8.Text = "1, 0"; },
       "The number ' 0' should be between 1 and 8", TitleInputError},
      {"message time", 8, [](CommitTest& t) { t.panel.Edit7.Text = "256"; },
       "The number '256' should be between 0 and 255", TitleInputError},
  };
  // Block 1 has the data for the timing cases, and blocks 3 to 8 are of the types the other cases
  // edit. Having eight blocks sets the upper bound in the jump and call messages.
  const TapeBuilder builder = TapeBuilder()
                                  .Standard(1000, {0xFF, 0x01})
                                  .Pause(1)
                                  .Pulses({5})
                                  .Raw(0x28, Word(1) + Bytes{0})
                                  .Jump(1)
                                  .Loop(2)
                                  .Raw(0x26, Word(1) + Word(uint16_t(-6)))
                                  .Raw(0x31, Bytes{1, 1, 'x'});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(builder, c.Block);
    dialogs.Shown.clear();
    c.Fields(*this);
    // Writing the fields directly doesn't turn the buttons on, so they are set here as after
    // typing; the failed commit has to leave them on.
    panel.Button1.Enabled = panel.Button2.Enabled = true;
    const TWindowState before = StateOf(form.LeftWindow);
    const std::vector<TBlockEntry> table = tape.Blocks;
    // These are taken after the wrong input is written, because that input must stay in place for
    // the user to correct.
    const std::string memo = panel.Memo1.Text, edit = panel.Edit1.Text;
    EXPECT_FALSE(form.Button1Click());
    EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", c.Text, c.Title}}));
    EXPECT_TRUE(StateOf(form.LeftWindow) == before);
    EXPECT_EQ(tape.Blocks.size(), table.size());
    EXPECT_EQ(tape.Blocks[c.Block].Length, table[size_t(c.Block)].Length);
    EXPECT_EQ(panel.Memo1.Text, memo);
    EXPECT_EQ(panel.Edit1.Text, edit);
    EXPECT_TRUE(panel.Button1.Enabled);
    EXPECT_TRUE(panel.Button2.Enabled);
  }
}

TEST_F(CommitTest, ScriptErrorNamesItsLine) {
  Show(TapeBuilder().Custom("Decode info", Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 1} + DWord(0) + Bytes{0}));
  panel.Edit18.Text = "1";
  panel.Edit20.Text = "0";
  panel.Memo3.Text = "MOV R1,2\r\nMOV R1,2\r\nMOV R1,2\r\nMOV R1,2\r\nMOV R1,2\r\nMOV R1,2\r\nFOO R1\r\n";
  const Bytes image = tape.Image;
  EXPECT_FALSE(form.Button1Click());
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Unrecognized instruction in line 7", TitleAssemblyError}}));
  EXPECT_EQ(tape.Image, image);
}

TEST_F(CommitTest, AGrowthBeyondTheLimitIsRefused) {
  Show(TapeBuilder().Text("a").Pause(5));
  // The image is 16 bytes, so the limit is 19. A text of 6 characters would make it 21 and is
  // refused; 3 characters make 18.
  tape.ImageLimit = int64_t(tape.Image.size()) + 3;
  panel.Edit8.Text = "abcdef";
  const TWindowState before = StateOf(form.LeftWindow);
  EXPECT_FALSE(form.Button1Click());
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", ETapeTooLarge().what(), TitleDataModificationError}}));
  EXPECT_TRUE(StateOf(form.LeftWindow) == before);
  // Within the limit it commits.
  dialogs.Shown.clear();
  panel.Edit8.Text = "abc";
  Commit();
  EXPECT_EQ(form.LeftWindow.Descriptions[0], "1  Text: abc");
}

TEST_F(CommitTest, LockedEditingCommitsNothing) {
  Show(TapeBuilder().Pause(5));
  form.Settings.EditingUnlocked = false;
  panel.Edit1.Text = "7";
  const Bytes image = tape.Image;
  EXPECT_FALSE(form.Button1Click());
  EXPECT_EQ(tape.Image, image);
  EXPECT_FALSE(form.LeftWindow.Modified);
}

TEST_F(CommitTest, CommitEndsTheCompareViewAndRereadsInTheDisplayRadix) {
  form.Settings.ShowHex = true;
  Show(TapeBuilder().Pause(5).Loop(2).LoopEnd());
  Select(2);
  form.CompareView = true;
  // Read as hexadecimal this is 31, and it is no valid decimal number, so a commit in the wrong
  // radix could not pass.
  panel.Edit1.Text = "1F";
  Commit();
  EXPECT_EQ(BlockImage(tape, 2), (Bytes{0x24} + Word(31)));
  EXPECT_FALSE(form.CompareView);
  EXPECT_EQ(form.LeftWindow.Descriptions[1], "2  Loop 1F times");
}

TEST_F(CommitTest, AfterACommitThePanelShowsTheBlockAsStored) {
  Show(TapeBuilder().Standard(1000, {0xFF, 1, 2}));
  // A choice of type: the type list shows the new type, the numbers read
  // back without their leading zeros.
  Timings(Turbo, 0, {"02168", "3223", "667", "735", "855", "1710", "0500"});
  Commit();
  EXPECT_EQ(panel.ComboBox1.ItemIndex, 1);
  EXPECT_EQ(panel.Edit1.Text, "2168");
  EXPECT_EQ(panel.Edit7.Text, "500");
  EXPECT_EQ(panel.Label2.Text, "Pilot pulse");

  // Revert: the stored values again, Commit and Revert off, the tape as it was.
  const Bytes image = tape.Image;
  // This edit is never committed. Button2Click has to fill the panel again from the tape without
  // writing to it.
  panel.Edit1.Text = "99";
  panel.Button1.Enabled = panel.Button2.Enabled = true;
  form.Button2Click();
  EXPECT_EQ(panel.Edit1.Text, "2168");
  EXPECT_FALSE(panel.Button1.Enabled);
  EXPECT_FALSE(panel.Button2.Enabled);
  EXPECT_EQ(tape.Image, image);
}
