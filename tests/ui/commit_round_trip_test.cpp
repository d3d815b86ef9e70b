// A block shown in the editor panel and committed without a change is stored
// as it was, in either display radix; where the panel's text form cannot tell
// two stored forms apart, the commit stores the plain one.
#include "script/interpreter.h"
#include "support/expect_throw_msg.h"
#include "support/tape_from_bytes.h"
#include "ui_fixture.h"

namespace {

// Drives the editor form through show and commit for tables of hand-built blocks and compares the
// bytes that end up on the tape. The free functions build the nested bodies of custom blocks, and
// CommitUnchanged puts one case on a new tape, selects it, presses the button and hands back the
// stored image. The first test expects the input back, once per radix; the second expects a
// separately given body. The cases of a test share one form, so what a commit leaves there must be
// reset before the next.
struct TBlock {
  const char* Name;
  uint8_t Id;
  // Everything after the id byte, including length fields written by hand, which must agree with
  // the contents.
  Bytes Body;
};

std::string Padded(std::string identification) {
  // Cuts as well as pads: "Decode info" has 11 characters and gains 5 blanks, while a name over 16
  // would lose its end.
  identification.resize(16, ' ');
  return identification;
}

Bytes Custom(const std::string& identification, const Bytes& info) {
  const std::string id = Padded(identification);
  // The length counts info alone, without the 16 identification bytes.
  return Bytes(id.begin(), id.end()) + DWord(uint32_t(info.size())) + info;
}

// A Decode info record: options, base, flags, decryption, checksum.
Bytes Record(uint8_t options, int32_t base, uint8_t flags, const Bytes& decrypt, uint8_t size,
             int32_t pos = 0, const Bytes& checksum = {}) {
  // For sizes 0 and 255 the position and checksum fields are left out altogether, and pos and
  // checksum are ignored.
  const bool info = size != 0 && size != 255;
  Bytes record = Bytes{options} + DWord(uint32_t(base)) + Bytes{flags} +
                 DWord(decrypt.empty() && options & 2 ? 0 : uint32_t(decrypt.size())) + Bytes{size};
  if (info) record = record + DWord(uint32_t(pos)) + DWord(uint32_t(checksum.size())) + checksum;
  // The decryption bytes close the record, although their length stands before the size byte.
  return record + decrypt;
}

// The radix is fixed here, independent of ShowHex, so both passes expect the same bytes.
Bytes Script(std::vector<std::string> lines) { return AssembleScript(lines, TRadix{}); }

// The bytes of block b.
class RoundTripTest : public UiTest {
 protected:
  // Shows block 2 of a tape of a pause, the block and a pause, commits the
  // untouched panel and returns the block's bytes.
  Bytes CommitUnchanged(const TBlock& block) {
    form.LeftWindow.SetModified(false);
    // The pauses give relative targets somewhere to land: from block 2, -1 is block 1 and +1 is
    // block 3.
    Open(form.LeftWindow, TapeBuilder().Pause(1).Raw(block.Id, block.Body).Pause(2));
    form.SelectLine(form.LeftWindow, 1);
    // Drops messages from opening and selecting, so the check below sees only those of the commit.
    dialogs.Shown.clear();
    form.Button1Click();
    EXPECT_EQ(dialogs.Messages(), std::vector<TShown>{});
    // Still three blocks: the commit replaced the block and neither inserted nor removed one.
    EXPECT_EQ(form.LeftTape.LastBlock, 3);
    return BlockImage(form.LeftTape, 2);
  }
};

}  // namespace

TEST_F(RoundTripTest, EveryBlockCommitsUnchanged) {
  const Bytes data{0xFF, 0x55, 0xAA, 0x01, 0xAA};
  // Two pilot symbols of two pulses, a stream of two entries, then two data symbols of two pulses.
  const Bytes gdTables = Bytes{0} + Word(2168) + Word(0) + Bytes{0} + Word(667) + Word(735) + Bytes{0} +
                         Word(3223) + Bytes{1} + Word(1) + Bytes{0} + Word(855) + Word(855) + Bytes{0} +
                         Word(1710) + Word(1710);
  // The 40 data symbols take one bit each, as the table has two, which makes the 5 bytes of data.
  const Bytes gd = Word(1000) + DWord(2) + Bytes{2, 2} + DWord(40) + Bytes{2, 2} + gdTables + data;
  const Bytes csw = Bytes{3, 5, 7, 9};
  // The second trainer has an empty description and no pokes.
  const Bytes trainers = Bytes{2, 3, 'O', 'n', 'e', 1, 0} + Word(23755) + Bytes{5, 0} + Bytes{0, 0};
  const TBlock blocks[] = {
      {"standard", 0x10, Word(1000) + Word(5) + data},
      {"standard, empty", 0x10, Word(0) + Word(0)},
      {"turbo", 0x11,
       Word(2000) + Word(600) + Word(700) + Word(800) + Word(1600) + Word(4000) + Bytes{8} + Word(500) +
           U24(5) + data},
      {"turbo, partial byte", 0x11,
       Word(2000) + Word(600) + Word(700) + Word(800) + Word(1600) + Word(4000) + Bytes{3} + Word(0) +
           U24(5) + data},
      {"pure tone", 0x12, Word(2168) + Word(65535)},
      {"pulses", 0x13, Bytes{3} + Word(100) + Word(0) + Word(65535)},
      {"pure data", 0x14, Word(855) + Word(1710) + Bytes{5} + Word(65535) + U24(5) + data},
      {"direct recording", 0x15, Word(79) + Word(20) + Bytes{8} + U24(2) + Bytes{0x0F, 0xF0}},
      {"csw", 0x18, DWord(uint32_t(10 + csw.size())) + Word(100) + U24(44100) + Bytes{1} + DWord(4) + csw},
      {"generalized", 0x19, DWord(uint32_t(gd.size())) + gd},
      {"pause", 0x20, Word(1234)},
      {"stop", 0x20, Word(0)},
      {"group", 0x21, Bytes{5, 'G', 'a', 'm', 'e', '!'}},
      {"jump", 0x23, Word(1)},
      {"loop", 0x24, Word(3)},
      {"calls", 0x26, Word(2) + Word(uint16_t(-1)) + Word(1)},
      {"select", 0x28,
       Word(10) + Bytes{2} + Word(uint16_t(-1)) + Bytes{2, ' ', 'A'} + Word(1) + Bytes{1, 'B'}},
      {"signal level", 0x2B, DWord(1) + Bytes{1}},
      {"text", 0x30, Bytes{3, 'a', ' ', 'b'}},
      {"message", 0x31, Bytes{10, 3, 'a', '\r', 'b'}},
      {"archive", 0x32, Word(12) + Bytes{2, 0, 4, 'G', 'a', 'm', 'e', 255, 3, 'x', '\r', 'y'}},
      {"decode info, template", 0x35, Custom("Decode info", Record(0, -1, 1, {}, 1, -1))},
      {"decode info, scripts", 0x35,
       Custom("Decode info",
              Record(1, 32768, 2, Script({"MOV R1,2"}), 2, -3, Script({"MOV R0,BYTE [R1]", "XOR R0,R1"})))},
      {"decode info, previous", 0x35, Custom("Decode info", Record(4, -1, 255, {}, 255))},
      {"decode info, reverse", 0x35, Custom("Decode info", Record(2, 100, 0, {}, 0))},
      {"hardware", 0x33, Bytes{2, 0, 1, 0, 1, 2, 3}},
      {"pokes", 0x35, Custom("POKEs", Bytes{4, 'I', 'n', 'f', 'o'} + trainers)},
      {"instructions", 0x35, Custom("Instructions", Bytes{'r', 'e', 'a', 'd', '\r'})},
      {"c64 rom", 0x16, DWord(40) + Bytes(33, 0) + Bytes{8} + Bytes(3, 0) + U24(0)},
      {"emulation info", 0x34, Bytes(8, 1)},
  };
  for (bool hex : {false, true}) {
    // Set before the block is shown, so the panel is filled and read back in one radix.
    form.Settings.ShowHex = hex;
    for (const TBlock& block : blocks) {
      SCOPED_TRACE(std::string(block.Name) + (hex ? ", hexadecimal" : ""));
      EXPECT_EQ(CommitUnchanged(block), Bytes{block.Id} + block.Body);
    }
  }
}

TEST_F(RoundTripTest, TheTextFormsStoreThePlainForm) {
  struct TCase {
    TBlock Block;
    Bytes Stored;  // the body the commit stores
  };
  // Length fields shrink with the contents. In the pulses case each symbol goes from 7 bytes to 3,
  // as the 9 behind the 0 is lost and the longest symbol now has one pulse; the archive drops type
  // 9 and goes from 10 to 7.
  const TCase cases[] = {
      {{"trailing blanks of a text", 0x30, Bytes{3, 'a', ' ', ' '}}, Bytes{1, 'a'}},
      {{"signal level 5", 0x2B, DWord(1) + Bytes{5}}, DWord(1) + Bytes{1}},
      {{"pulses after a 0 slot dropped, slots to the longest symbol", 0x19,
        DWord(14 + 7 + 7 + 3) + Word(0) + DWord(1) + Bytes{3, 2} + DWord(0) + Bytes{0, 0} + Bytes{0} +
            Word(5) + Word(0) + Word(9) + Bytes{1} + Word(6) + Word(0) + Word(0) + Bytes{1} + Word(1)},
       DWord(14 + 3 + 3 + 3) + Word(0) + DWord(1) + Bytes{1, 2} + DWord(0) + Bytes{0, 0} + Bytes{0} +
           Word(5) + Bytes{1} + Word(6) + Bytes{1} + Word(1)},
      {{"archive items in type order, unknown types dropped", 0x32,
        Word(10) + Bytes{3, 1, 1, 'P', 9, 1, 'x', 0, 1, 'T'}},
       Word(7) + Bytes{2, 0, 1, 'T', 1, 1, 'P'}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Block.Name);
    EXPECT_EQ(CommitUnchanged(c.Block), Bytes{c.Block.Id} + c.Stored);
  }
}
