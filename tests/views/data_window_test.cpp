/*
 * Drives the Data Window model through its handlers: the tests load hand-made bytes with Open,
 * call what buttons, boxes and fields would call, and compare the model's public fields. An edit
 * changes RawData, RawLength and RawLastBits; VisibleData then follows from them by hiding,
 * flipping, reversing or decrypting, and labels and button states are updated. Settings that Open
 * does not take, such as ShowHex or the checksum script, are set on the window first, because Open
 * already computes the view and the labels. The last test sends extreme inputs through the views
 * and checks the model's invariants along the way.
 */
#include "views/data_window.h"

#include <gtest/gtest.h>

#include "script/decode_record.h"
#include "script/script_text.h"
#include "support/expect_throw_msg.h"
#include "tape/errors.h"
#include "tape/settings.h"
#include "views/data_window_support.h"

namespace {

// ---- Bit and byte buttons ----------------------------------------------------

enum class TButton { BitDrop, BitAdd, BitLeft, BitRight, ByteDrop, ByteAdd, ByteLeft, ByteRight };

// Maps the enum to the handlers so that a table row can name its button as plain data.
void Press(TDataW& window, TButton button) {
  switch (button) {
    case TButton::BitDrop: window.BitDropClick(); break;
    case TButton::BitAdd: window.BitAddClick(); break;
    case TButton::BitLeft: window.BitShiftLeftClick(); break;
    case TButton::BitRight: window.BitShiftRightClick(); break;
    case TButton::ByteDrop: window.ByteDropClick(); break;
    case TButton::ByteAdd: window.ByteAddClick(); break;
    case TButton::ByteLeft: window.ByteShiftLeftClick(); break;
    case TButton::ByteRight: window.ByteShiftRightClick(); break;
  }
}

// One button press: Data with LastBits valid bits in its last byte goes in, Count is typed into
// the count field, and Expected with ExpectedLastBits must come out.
struct TEditCase {
  const char* Name;
  Bytes Data;
  int LastBits;
  TButton Button;
  int Count;
  Bytes Expected;
  int ExpectedLastBits;
};

TEST(DataWindowEdit, ButtonsEditBitExactly) {
  using B = TButton;
  // Bits count from the top of a byte, and unused low bits are zero. Dropping 9 of 24 bits leaves
  // 15, so 0xCD keeps 7 bits and becomes 0xCC. Shifting the 10 bits 1010101111 left by 3 leaves
  // 0101111, which is 0x5E with 7 bits. Data that becomes empty has 8 last bits. The byte buttons
  // count a partial last byte as one byte; dropping or adding bytes ends with a whole last byte.
  const TEditCase cases[] = {
      {"drop 3 bits of a full byte", {0xFF}, 8, B::BitDrop, 3, {0xF8}, 5},
      {"add 5 bits past the byte", {0xF8}, 5, B::BitAdd, 5, {0xF8, 0x00}, 2},
      {"add bits within the byte", {0xC0}, 2, B::BitAdd, 3, {0xC0}, 5},
      {"add bits to empty data", {}, 8, B::BitAdd, 3, {0x00}, 3},
      {"drop 9 bits clears the new unused bit", {0xAB, 0xCD, 0xEF}, 8, B::BitDrop, 9, {0xAB, 0xCC}, 7},
      {"drop every bit", {0xAB, 0xC8}, 5, B::BitDrop, 13, {}, 8},
      {"shift right 4 bits grows a byte", {0xFF}, 8, B::BitRight, 4, {0x0F, 0xF0}, 4},
      {"shift right within the last byte", {0xC0}, 2, B::BitRight, 3, {0x18}, 5},
      {"shift right 12 bits", {0xAB, 0xCD}, 8, B::BitRight, 12, {0x00, 0x0A, 0xBC, 0xD0}, 4},
      {"shift left 4 bits", {0x0F, 0xF0}, 4, B::BitLeft, 4, {0xFF}, 8},
      {"shift left 12 bits", {0x00, 0x0A, 0xBC, 0xD0}, 4, B::BitLeft, 12, {0xAB, 0xCD}, 8},
      {"shift left 3 bits borrows a bit row", {0xAB, 0xC0}, 2, B::BitLeft, 3, {0x5E}, 7},
      {"shift left every bit", {0xAB, 0xCD}, 8, B::BitLeft, 16, {}, 8},
      {"shift left the only bit", {0x80}, 1, B::BitLeft, 1, {}, 8},
      {"drop bytes makes the last byte whole", {0xAB, 0xC0}, 2, B::ByteDrop, 1, {0xAB}, 8},
      {"add bytes", {0xAB, 0xC0}, 2, B::ByteAdd, 2, {0xAB, 0xC0, 0x00, 0x00}, 8},
      {"shift right bytes keeps the last bits", {0xAB, 0xC0}, 2, B::ByteRight, 1, {0x00, 0xAB, 0xC0}, 2},
      {"shift left bytes", {0xAB, 0xCD, 0xEF}, 8, B::ByteLeft, 2, {0xEF}, 8},
      {"shift left every byte", {0xAB, 0xC0}, 2, B::ByteLeft, 2, {}, 8},
  };
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDataW window;
    window.ShowHex = false;
    Open(window, c.Data, {.LastBits = c.LastBits});
    window.CountEdit.Text = std::to_string(c.Count);
    Press(window, c.Button);
    EXPECT_EQ(window.RawData, c.Expected);
    EXPECT_EQ(window.RawLength, int32_t(c.Expected.size()));
    EXPECT_EQ(window.RawLastBits, c.ExpectedLastBits);
    EXPECT_EQ(window.StepCount, c.Count);
    EXPECT_EQ(Visible(window), c.Expected);  // nothing hidden: the dump shows the raw bytes
  }
}

TEST(DataWindowEdit, CountOutsideItsRangeChangesNothing) {
  TDataW window;
  window.ShowHex = false;
  Open(window, {0xAB, 0xC0}, {.LastBits = 2});
  // The upper limit depends on the button: 8 + 2 bits for the bit row, 2 bytes for the byte row,
  // where the partial byte counts as one. The handlers throw before they change the data.
  window.CountEdit.Text = "11";  // 10 bits in all
  EXPECT_THROW_MSG(window.BitDropClick(), EConvertError, "The number '11' should be between 1 and 10");
  window.CountEdit.Text = "3";
  EXPECT_THROW_MSG(window.ByteShiftLeftClick(), EConvertError, "The number '3' should be between 1 and 2");
  window.CountEdit.Text = "x";
  EXPECT_THROW_MSG(window.ByteAddClick(), EConvertError, "'x' is not a valid integer value");
  EXPECT_EQ(window.RawData, (Bytes{0xAB, 0xC0}));
  EXPECT_EQ(window.RawLastBits, 2);
}

TEST(DataWindowEdit, EmptyDataDisablesDropAndShiftAndOkFollowsTheLock) {
  TDataW window;
  window.EditingUnlocked = false;
  Open(window, {0xAB, 0xCD});
  // 16 is the full length of the two bytes, so the shift leaves nothing. Buttons that need
  // existing data go off, those that add data stay on, and OK stays off while editing is locked.
  window.CountEdit.Text = "16";
  window.BitShiftLeftClick();
  EXPECT_EQ(window.RawLength, 0);
  for (const TDataControl* button :
       {&window.BitDropButton, &window.BitShiftLeftButton, &window.BitShiftRightButton,
        &window.ByteDropButton, &window.ByteShiftLeftButton, &window.ByteShiftRightButton,
        &window.SaveToFileButton})
    EXPECT_FALSE(button->Enabled);
  EXPECT_TRUE(window.BitAddButton.Enabled && window.ByteAddButton.Enabled && window.AppendFileButton.Enabled);
  EXPECT_FALSE(window.OkButton.Enabled);

  // With the lock open, the next edit enables OK, and the new byte gives the drop button something
  // to work on.
  window.EditingUnlocked = true;
  window.CountEdit.Text = "1";
  window.ByteAddClick();
  EXPECT_TRUE(window.OkButton.Enabled);
  EXPECT_TRUE(window.BitDropButton.Enabled);
}

TEST(DataWindowEdit, LastByteMask) {
  TDataW window;
  Open(window, {0x12, 0xFF});
  // Clicking box 3 keeps the top 3 bits of the last byte: 0xFF becomes 0xE0. Boxes 1 to 3 are then
  // checked; box k is stored at index k - 1.
  window.LastByteMaskClick(3);
  EXPECT_EQ(window.RawData, (Bytes{0x12, 0xE0}));
  EXPECT_EQ(window.RawLastBits, 3);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(window.LastByteMask[size_t(k - 1)].Checked, k <= 3);

  TDataW empty;
  Open(empty, {});
  // Empty data has no last byte to cut, so the click changes nothing and the count stays 8.
  empty.LastByteMaskClick(3);
  EXPECT_EQ(empty.RawLastBits, 8);
  EXPECT_TRUE(empty.LastByteMask[7].Checked);
}

// ---- Visible data ----------------------------------------------------------

struct TVisibleCase {
  const char* Name;
  TWindowSetup Setup;
  // Clicked after Open, which may already have switched hiding on by itself, so false is a real
  // change in some rows.
  bool HideFlag, HideChecksum;
  Bytes Expected;
  int ExpectedLastBits;
};

TEST(DataWindowVisible, HidingFlippingAndReversal) {
  const Bytes data = {0xFF, 0x01, 0x02, 0x03, 0x80};
  // ChecksumPos counts from the start of the raw data, flag bytes included, so 2 removes 0x02
  // here. Negative positions count from the end: -1 is the last byte, -2 the last word. A checksum
  // that lies within the flag bytes or beyond the data is not removed. Flipping mirrors the bits
  // of a byte, 0x03 to 0xC0. Reversal acts on what is left after hiding: 01 02 03 becomes 03 02
  // 01.
  const TVisibleCase cases[] = {
      {"nothing hidden", {.FlagCount = 1, .ChecksumSize = 1}, false, false, data, 8},
      {"flag and checksum", {.FlagCount = 1, .ChecksumSize = 1}, true, true, {0x01, 0x02, 0x03}, 8},
      {"two flag bytes", {.FlagCount = 2, .ChecksumSize = 1}, true, false, {0x02, 0x03, 0x80}, 8},
      {"checksum in the middle",
       {.FlagCount = 1, .ChecksumSize = 1, .ChecksumPos = 2},
       true,
       true,
       {0x01, 0x03, 0x80},
       8},
      {"word checksum at the end",
       {.FlagCount = 0, .ChecksumSize = 2, .ChecksumPos = -2},
       false,
       true,
       {0xFF, 0x01, 0x02},
       8},
      {"checksum before the flag bytes stays",
       {.FlagCount = 2, .ChecksumSize = 1, .ChecksumPos = 0},
       true,
       true,
       {0x02, 0x03, 0x80},
       8},
      {"checksum beyond the data stays",
       {.FlagCount = 1, .ChecksumSize = 1, .ChecksumPos = 9},
       true,
       true,
       {0x01, 0x02, 0x03, 0x80},
       8},
      {"flipped", {.Flip = true}, false, false, {0xFF, 0x80, 0x40, 0xC0, 0x01}, 8},
      {"reversed", {.FlagCount = 1, .ChecksumSize = 1, .Reverse = true}, true, true, {0x03, 0x02, 0x01}, 8},
      {"partial last byte kept", {.FlagCount = 1, .LastBits = 1}, true, false, {0x01, 0x02, 0x03, 0x80}, 1},
  };
  for (const TVisibleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDataW window;
    Open(window, data, c.Setup);
    window.HideFlagClick(c.HideFlag);
    window.HideChecksumClick(c.HideChecksum);
    EXPECT_EQ(Visible(window), c.Expected);
    EXPECT_EQ(window.VisibleLastBits, c.ExpectedLastBits);
    // The buffer has at least 65536 bytes even for short data, so its size says nothing about the
    // content; VisibleLength does.
    EXPECT_GE(window.VisibleData.size(), 65536u);
  }
}

TEST(DataWindowVisible, HideOptionsFollowTheData) {
  // A partial last byte: the checksum cannot be hidden.
  TDataW partial;
  Open(partial, {0xFF, 0x01, 0x80}, {.FlagCount = 1, .ChecksumSize = 1, .LastBits = 1});
  EXPECT_TRUE(partial.HideFlag);
  EXPECT_FALSE(partial.HideChecksum);
  EXPECT_FALSE(partial.HideChecksumBox.Enabled);
  // Fewer bytes than flag bytes.
  TDataW shortData;
  // One byte cannot hold two flag bytes, so hiding them is off and its box disabled. The captions
  // still follow the settings: plural for 2 flag bytes, singular for 1 checksum byte.
  Open(shortData, {0xFF}, {.FlagCount = 2, .ChecksumSize = 1});
  EXPECT_FALSE(shortData.HideFlag);
  EXPECT_FALSE(shortData.HideFlagBox.Enabled);
  EXPECT_EQ(shortData.HideFlagBox.Text, "Hide flag bytes");
  EXPECT_EQ(shortData.HideChecksumBox.Text, "Hide checksum byte");
  // The bit row's captions are spelled like the byte row's.
  EXPECT_EQ(shortData.BitShiftRightButton.Text, shortData.ByteShiftRightButton.Text);
}

TEST(DataWindowVisible, StandardBlockWithBothHideOptions) {
  Bytes data = {0xFF};
  // 98 bytes plus the flag and the appended XOR byte give the raw length of 100.
  for (int i = 0; i < 98; ++i) data.push_back(uint8_t(i));
  data = XorData(data);
  TDataW window;
  Open(window, data, {.FlagCount = 1, .ChecksumSize = 1});
  EXPECT_EQ(window.LengthLabel.Text, "Length 98 bytes");
  EXPECT_EQ(window.RawLengthLabel.Text, "Raw length 100 bytes");
  EXPECT_TRUE(window.ChecksumLabel.Visible);
  EXPECT_FALSE(window.ChecksumLabel.Red);
  EXPECT_EQ(window.EditPos, 0);  // read-only while bytes are hidden
  window.DumpKeyPress('1');
  EXPECT_EQ(window.RawData, data);

  // Showing the flag is not enough, as the checksum is still hidden. Editing returns, with EditPos
  // 1, once both are shown; the checksum line disappears at the same time.
  window.HideFlagClick(false);
  EXPECT_EQ(window.EditPos, 0);
  window.HideChecksumClick(false);
  EXPECT_EQ(window.EditPos, 1);
  EXPECT_FALSE(window.ChecksumLabel.Visible);
}

TEST(DataWindowLabels, LengthTexts) {
  // Bits are named only when the last byte is partial, and that byte is then left out of the byte
  // count: 10 bytes with 1 last bit read as 9 bytes and 1 bit.
  const struct {
    Bytes Data;
    int LastBits;
    const char* Expected;
  } cases[] = {
      {{0xE0}, 3, "Raw length 3 bits"},
      {Bytes(10), 8, "Raw length 10 bytes"},
      {Bytes(10), 1, "Raw length 9 bytes and 1 bit"},
      {{}, 8, "Raw length 0 bytes"},
  };
  for (const auto& c : cases) {
    TDataW window;
    Open(window, c.Data, {.LastBits = c.LastBits});
    EXPECT_EQ(window.RawLengthLabel.Text, c.Expected);
  }
}

TEST(DataWindowLabels, ChecksumLine) {
  TDataW good;
  good.ShowHex = true;
  Open(good, XorData({0xFF, 1, 2}), {.FlagCount = 1, .ChecksumSize = 1});
  EXPECT_EQ(good.ChecksumLabel.Text, "Checksum byte FC");
  EXPECT_FALSE(good.ChecksumLabel.Red);

  TDataW bad;
  bad.ShowHex = true;
  // 0xFF ^ 1 ^ 2 is 0xFC, but the last byte is 0x10, so the label names both values and turns red.
  Open(bad, {0xFF, 1, 2, 0x10}, {.FlagCount = 1, .ChecksumSize = 1});
  EXPECT_EQ(bad.ChecksumLabel.Text, "Checksum byte 10 (should be FC)");
  EXPECT_TRUE(bad.ChecksumLabel.Red);
  EXPECT_EQ(bad.ExpectedChecksum, 0xFCu);

  // A script checksum of two bytes: MOV R0,R255 gives the data length.
  TDataW word;
  word.ShowHex = true;
  word.ChecksumScript = Assemble("MOV R0,RFF");
  // The checksum word is stored at bytes 1 and 2, low byte first: 04 00 reads as 0004. The
  // script's result, the length of 4 bytes, matches it.
  Open(word, {0xAA, 0x04, 0x00, 0xBB}, {.FlagCount = 0, .ChecksumSize = 2, .ChecksumPos = 1});
  EXPECT_EQ(word.ChecksumLabel.Text, "Checksum word 0004");
  EXPECT_FALSE(word.ChecksumLabel.Red);

  TDataW outside;
  outside.ShowHex = true;
  // Position 7 lies outside the three bytes, so there is no stored checksum to match.
  Open(outside, {0xFF, 1, 2}, {.FlagCount = 1, .ChecksumSize = 1, .ChecksumPos = 7});
  EXPECT_TRUE(outside.ChecksumLabel.Red);

  TDataW group;
  group.ShowHex = true;
  group.GroupChecksum = true;
  // With GroupChecksum set the line is hidden, even though this block's own last byte does not
  // match.
  Open(group, {0xFF, 1, 2, 0x10}, {.FlagCount = 1, .ChecksumSize = 1});
  EXPECT_FALSE(group.ChecksumLabel.Visible);
}

TEST(DataWindowLabels, HeaderItemAndSystemVariables) {
  TDataW window;
  // 19 bytes with flag 0 and type 3 are enough for the Header item, the sixth in the list.
  // Dropping one byte removes that item while it is selected, so the view has to fall back to the
  // dump.
  Bytes header(19);
  header[1] = 3;
  Open(window, header);
  EXPECT_EQ(window.ViewList.Items.size(), 6u);
  window.SelectView(dvHeader);
  window.SwitchView();
  window.CountEdit.Text = "1";
  window.ByteDropClick();  // no longer a header while its view is shown
  EXPECT_EQ(window.ViewList.Items.size(), 5u);
  EXPECT_EQ(window.SelectedView(), dvDump);
  EXPECT_TRUE(window.DumpList.Visible);

  // PROG and VARS from the data's own system variables.
  Bytes memory(200);
  // The data starts at 23552, so subtracting that gives the index of each variable: the word at
  // 23627 supplies VARS and the one at 23635 supplies PROG.
  PutU16(memory.data() + (23627 - 23552), 23800);
  PutU16(memory.data() + (23635 - 23552), 23755);
  TDataW sysvars;
  Open(sysvars, memory, {.BaseAddress = 23552, .View = dvBasic});
  EXPECT_EQ(sysvars.ProgAddress, 23755);
  EXPECT_EQ(sysvars.VarsAddress, 23800);
  EXPECT_EQ(sysvars.ProgEdit.Text, "23755");
}

// ---- Decryption --------------------------------------------------------------

TEST(DataWindowDecrypt, OutputAndHostileScripts) {
  // Each output byte is the source byte plus one.
  TDataW window;
  // R1 runs over the data as the index, and JNC leaves the loop once R1 reaches the bound in RFE.
  // The script returns the output length in bits in R0, hence the shift by 3: 3 bytes become 24
  // bits.
  Open(window, {1, 2, 3},
       {.DecryptScript =
            Assemble("MOV R1,0\n@L: CMP R1,RFE\nJNC @E\nMOV B0R2,[R1]\nINC B0R2\nMOV BYTE [R1],B0R2\n"
                     "INC R1\nJMP @L\n@E: MOV R0,R1\nSHL R0,3")});
  EXPECT_TRUE(window.Decrypting());
  // Reversal is not offered while decryption is on and comes back when it is switched off.
  EXPECT_FALSE(window.ReverseOrderBox.Enabled);
  EXPECT_EQ(Visible(window), (Bytes{2, 3, 4}));
  window.DecryptClick(false);
  EXPECT_EQ(Visible(window), (Bytes{1, 2, 3}));
  EXPECT_TRUE(window.ReverseOrderBox.Enabled);

  // Writing beyond the buffer and claiming more bits than it holds: cut to
  // the capacity with a full last byte.
  TDataW wide;
  Open(wide, {1, 2, 3}, {.DecryptScript = Assemble("MOV BYTE [70000],1\nMOV R0,-1")});
  EXPECT_EQ(wide.VisibleLength, 65536);
  EXPECT_EQ(wide.VisibleLastBits, 8);

  // A run that divides by zero, or never ends and is stopped: shown undecrypted.
  for (const char* script : {"MOV R1,0\nDIV R0,R1", "@L: JMP @L"}) {
    SCOPED_TRACE(script);
    TDataW failed;
    // Answers true whenever it is asked, so the endless loop in the second script ends and the
    // test can finish.
    failed.StopPoll = [] { return true; };
    Open(failed, {1, 2, 3}, {.DecryptScript = Assemble(script)});
    EXPECT_TRUE(failed.DecryptFailed);
    EXPECT_EQ(Visible(failed), (Bytes{1, 2, 3}));
  }
}

// ---- Addresses -------------------------------------------------------------

TEST(DataWindowAddresses, MappingAroundTheTopOfMemory) {
  TDataW reversed;
  // Reversed data ends at the base address, so byte 0 lies at 5 - 9 = -4, which wraps to 65532.
  // Address 65535 is then index 3, address 5 is the last index 9, and 6 lies outside, giving -1.
  Open(reversed, Bytes(10, 7), {.BaseAddress = 5, .Reverse = true});
  EXPECT_EQ(reversed.DumpBase, -4);
  EXPECT_EQ(reversed.AddressIndex(65535), 3);
  EXPECT_EQ(reversed.AddressIndex(5), 9);
  EXPECT_EQ(reversed.AddressIndex(6), -1);
  EXPECT_EQ(reversed.DumpLine(0).Text.substr(0, 5), "65532");

  TDataW forward;
  // Bytes 0 to 5 fill 65530 to 65535 and bytes 6 to 9 continue at 0 to 3. Address 2 is therefore
  // index 8, and 4 is one past the end.
  Open(forward, Bytes(10, 7), {.BaseAddress = 65530});
  EXPECT_EQ(forward.AddressIndex(2), 8);
  EXPECT_EQ(forward.AddressIndex(4), -1);
  EXPECT_EQ(forward.AddressIndex(65529), -1);

  TDataW screen;
  // 23295 - 6911 = 16384.
  Open(screen, Bytes(6912), {.BaseAddress = 23295, .Reverse = true});
  EXPECT_EQ(screen.DumpBase, 16384);
}

TEST(DataWindowAddresses, BaseAddressFieldAndSpin) {
  TDataW window;
  window.ShowHex = false;
  Open(window, {1, 2, 3});
  window.BaseAddressEdit.Text = "70000";
  window.BaseAddressEdit.Modified = true;
  // A rejected entry leaves BaseAddress as it was. The spin buttons, unlike the field, wrap around
  // between 65535 and 0.
  EXPECT_THROW_MSG(window.BaseAddressEnter(), EConvertError,
                   "The number '70000' should be between 0 and 65535");
  EXPECT_EQ(window.BaseAddress, 16384);
  window.BaseAddressEdit.Text = "65535";
  window.BaseAddressEnter();
  EXPECT_EQ(window.BaseAddress, 65535);
  window.BaseAddressSpin(+1);
  EXPECT_EQ(window.BaseAddress, 0);
  EXPECT_EQ(window.BaseAddressEdit.Text, "00000");
  window.BaseAddressSpin(-1);
  EXPECT_EQ(window.BaseAddress, 65535);
}

// ---- Views ---------------------------------------------------------------------

TEST(DataWindowViews, SwitchingShowsTheViewsControlsAndText) {
  TDataW window;
  Open(window, {0x3E, 0x01, 0xC9}, {.BaseAddress = 32768});
  window.CountEdit.Text = "1";
  // Moves the cursor to index 1, so that the disassembly has to start at 32768 + 1 and not at the
  // base address.
  window.DumpKeyDown(TDumpKey::Right);
  window.ViewChange(dvDisassembly);
  EXPECT_EQ(window.DisStart, 32769);  // entered from the dump: the cursor's address
  EXPECT_TRUE(window.TextArea.Visible && window.StartEdit.Visible);
  EXPECT_FALSE(window.DumpList.Visible || window.SearchRow.Visible);
  // The option boxes are shared between views: captions and visibility are set anew on each
  // switch, so the same box means something else in another view.
  EXPECT_EQ(window.OptionBox[2].Text, "Opcodes");

  window.ViewChange(dvBasic);
  EXPECT_TRUE(window.ProgEdit.Visible && window.VarsEdit.Visible);
  EXPECT_EQ(window.OptionBox[0].Text, "Show numbers");
  window.ViewChange(dvSystemVariables);
  EXPECT_TRUE(window.TextArea.Visible);
  EXPECT_FALSE(window.ProgEdit.Visible || window.OptionBox[0].Visible);
  window.ViewChange(dvScreen);
  EXPECT_TRUE(window.Picture.Visible && window.SaveToScrButton.Visible);
  EXPECT_EQ(window.OptionBox[0].Text, "Hide attributes");
  EXPECT_FALSE(window.OptionBox[1].Visible);
}

}  // namespace

namespace {

// The model's invariants after any operation.
void ExpectConsistent(const TDataW& window) {
  EXPECT_EQ(window.RawData.size(), size_t(window.RawLength));
  EXPECT_EQ(window.ShownData.size(), size_t(window.RawLength));
  // The visible buffer must hold the raw data and never be smaller than the 64 KB address space.
  EXPECT_GE(window.VisibleData.size(), std::max<size_t>(size_t(window.RawLength), 65536));
  EXPECT_LE(window.VisibleLength, int32_t(window.VisibleData.size()));
  EXPECT_TRUE(window.RawLastBits >= 1 && window.RawLastBits <= 8);
  if (window.RawLength == 0) {
    EXPECT_EQ(window.RawLastBits, 8);
  } else {
    // The mask selects the unused low bits. With 3 valid bits, 0xFF00 >> 3 is 0x1FE0, and its
    // complement cut to a byte is 0x1F; these five bits must be zero.
    EXPECT_EQ(window.RawData.back() & ~(0xFF00 >> window.RawLastBits) & 0xFF, 0);
  }
}

TEST(DataWindowBadInput, TinyHugeAndWrappingDataThroughEveryView) {
  // Covers data with no or a single bit, data far larger than 64 KB with a checksum deep inside
  // it, and address ranges that run across either end of memory.
  const struct {
    const char* Name;
    Bytes Data;
    TWindowSetup Setup;
  } cases[] = {
      {"no bytes", {}, {.FlagCount = 1, .ChecksumSize = 1}},
      {"one bit", {0x80}, {.FlagCount = 1, .ChecksumSize = 1, .LastBits = 1}},
      {"600 000 bytes", Bytes(600000, 0xC7), {.FlagCount = 1, .ChecksumSize = 4, .ChecksumPos = 123456}},
      {"reversed at 65535", Bytes(7000, 0x81), {.BaseAddress = 65535, .Reverse = true}},
      {"reversed at 3", Bytes(70000, 0x81), {.BaseAddress = 3, .Reverse = true}},
      {"from 65530", Bytes(30000, 0x81), {.BaseAddress = 65530}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDataW window;
    Open(window, c.Data, c.Setup);
    ExpectConsistent(window);
    for (int view = dvDump; view < int(window.ViewList.Items.size()); ++view) {
      window.ViewChange(view);
      // The index is one past the last line, so this asks for a line that does not exist.
      window.DumpLine(window.DumpLineCount);
      window.ScrBytes();
    }
    // The keys, typing and clicks below belong to the dump, and the loop above ended in another
    // view.
    window.ViewChange(dvDump);
    for (const TDumpKey key : {TDumpKey::End, TDumpKey::PageDown, TDumpKey::Down, TDumpKey::Right})
      window.DumpKeyDown(key);
    window.DumpKeyPress('7');
    window.DumpMouseDown(window.DumpLineCount, 1000, 8);
    window.NumPatternKey('1');
    window.FindFirst();
    window.FindPrev();
    window.FindNext();
    window.BaseAddressSpin(+1);
    window.CountEdit.Text = "1";
    // The clicks that grow the data run first so that the shrinking ones have something to take.
    // From empty data with a count of 1 the length goes through 1, 2, 10, 9, 8 and 0 bits, so this
    // case ends empty again before the mask click.
    for (auto click : {&TDataW::BitAddClick, &TDataW::BitShiftRightClick, &TDataW::ByteShiftRightClick,
                       &TDataW::BitShiftLeftClick, &TDataW::BitDropClick, &TDataW::ByteDropClick}) {
      (window.*click)();
      ExpectConsistent(window);
    }
    window.LastByteMaskClick(1);
    ExpectConsistent(window);
  }
}

}  // namespace
