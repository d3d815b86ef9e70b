// Opening the Data Window model on a tape's blocks or selection, and the
// checks before its data is written back.
#include "views/data_window_open.h"

#include <gtest/gtest.h>

#include "script/decode_record.h"
#include "support/block_bodies.h"
#include "support/expect_throw_msg.h"
#include "support/tape_from_bytes.h"

namespace {

// Builds 19 bytes: flag 0, the type, 10 name characters, three 16-bit words of which the first is
// fixed at 100, and the XOR byte that XorData appends.
Bytes Header(uint8_t type, uint16_t parameter1, uint16_t parameter2) {
  Bytes header = {0, type};
  for (int i = 0; i < 10; ++i) header.push_back('n');
  return XorData(header + Word(100) + Word(parameter1) + Word(parameter2));
}

// ASSERT_EQ returns from Load alone, so a tape that fails to load is reported but the calling test
// goes on.
void Load(TTape& tape, const TapeBuilder& builder) { ASSERT_EQ(LoadBytes(tape, builder.File()), 0); }

// The block before is taken as a header exactly when the Data Window and
// the panel would offer its Header view: 19 whole bytes, flag 0, type 0..3.
TEST(PreviousHeader, OnlyASpectrumHeaderCounts) {
  const Bytes body = XorData({0xFF, 1, 2, 3});
  // The rows after the first break one header condition each. The FF row is 2 + 16 bytes plus the
  // XOR byte, again 19, so its length cannot be what rules it out. Block numbers start at 1:
  // asking about block 2 looks at block 1, and -1 means no header.
  const struct {
    const char* Name;
    TapeBuilder Builder;
    int Type;
  } cases[] = {
      {"Bytes header", TapeBuilder().Standard(1000, Header(3, 40000, 0)).Standard(1000, body), 3},
      {"type 4", TapeBuilder().Standard(1000, Header(4, 40000, 0)).Standard(1000, body), -1},
      {"flag FF", TapeBuilder().Standard(1000, XorData(Bytes{0xFF, 3} + Bytes(16, 0))).Standard(1000, body),
       -1},
      {"20 bytes", TapeBuilder().Standard(1000, Header(3, 40000, 0) + Bytes{0}).Standard(1000, body), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    Load(tape, c.Builder);
    EXPECT_EQ(PreviousHeader(tape, 2).Type, c.Type);
  }
}

TEST(OpenDataWindow, InitialViewAndAddresses) {
  const Bytes body = XorData({0xFF, 1, 2, 3});
  // A View of -1 lets the opener choose. 6914 bytes are a 6912-byte screen with flag and checksum.
  // After the Program header VARS is 23755 + 100, its second parameter; without a header it is
  // PROG plus the 5 bytes of the block. The reversed screen has its highest address as base: 16384
  // + 6911 = 23295.
  const struct {
    const char* Name;
    TapeBuilder Builder;
    int Block, View;
    TDataView Expected;
    int32_t Base, Prog, Vars;
  } cases[] = {
      {"screen-sized data", TapeBuilder().Standard(1000, Bytes(6914)), 1, -1, dvScreen, 16384, -1, -1},
      {"a header", TapeBuilder().Standard(1000, Header(3, 0, 0)), 1, -1, dvHeader, 16384, -1, -1},
      {"after a Program header", TapeBuilder().Standard(1000, Header(0, 10, 100)).Standard(1000, body), 2, -1,
       dvBasic, 23755, 23755, 23855},
      {"after an array header", TapeBuilder().Standard(1000, Header(2, 0, 0)).Standard(1000, body), 2, -1,
       dvDump, 23759, 23755, 23756},
      {"after a Bytes header", TapeBuilder().Standard(1000, Header(3, 40000, 0)).Standard(1000, body), 2, -1,
       dvDump, 40000, -1, -1},
      {"View as BASIC without a header", TapeBuilder().Standard(1000, body), 1, dvBasic, dvBasic, 23755,
       23755, 23755 + 5},
      {"View as Screen, reversed",
       TapeBuilder().Custom("Decode info", DecodeRecord({.Options = 2})).Standard(1000, body), 2, dvScreen,
       dvScreen, 23295, -1, -1},
      {"View as Dump after a Bytes header",
       TapeBuilder().Standard(1000, Header(3, 30000, 0)).Standard(1000, body), 2, dvDump, dvDump, 30000, -1,
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    Load(tape, c.Builder);
    TDataW window;
    // Preset to -1 so that the rows expecting -1 show that opening left both addresses alone.
    window.ProgAddress = window.VarsAddress = -1;
    ASSERT_TRUE(OpenBlockData(window, tape, c.Block, c.View));
    EXPECT_EQ(window.SelectedView(), c.Expected);
    EXPECT_EQ(window.BaseAddress, c.Base);
    EXPECT_EQ(window.ProgAddress, c.Prog);
    EXPECT_EQ(window.VarsAddress, c.Vars);
    EXPECT_EQ(window.DisStart, c.Base);
    EXPECT_FALSE(window.OkButton.Enabled);
  }
}

TEST(OpenDataWindow, DefaultSettingsAndDecodeInfo) {
  TTape tape;
  Load(tape, TapeBuilder()
                 .Standard(1000, XorData({0xFF, 1, 2, 3}))
                 .Custom("Decode info", DecodeRecord({.Options = 1, .BaseAddress = 32768, .FlagCount = 2}))
                 .Turbo({1, 2, 3, 4, 5}, 6));
  // One window serves both blocks, so the second opening must replace the settings of the first.
  // Of block 1's five raw bytes 3 stay visible with flag and checksum hidden, while DisLength
  // still counts 5.
  TDataW window;
  ASSERT_TRUE(OpenBlockData(window, tape, 1, -1));
  EXPECT_TRUE(window.ChecksumLabel.Visible);
  EXPECT_TRUE(window.HideFlag && window.HideChecksum);
  EXPECT_EQ(window.VisibleLength, 3);
  EXPECT_EQ(window.DisLength, 5);

  ASSERT_TRUE(OpenBlockData(window, tape, 3, -1));
  EXPECT_EQ(window.BaseAddress, 32768);
  EXPECT_TRUE(window.FlipBytesBox.Checked);
  EXPECT_EQ(window.RawLastBits, 6);
  EXPECT_EQ(window.RawData.back(), 0x04);  // 5 with its unused low bits cleared
  EXPECT_EQ(window.HideFlagBox.Text, "Hide flag bytes");
  EXPECT_FALSE(window.HideChecksum);  // a partial last byte holds no checksum
}

TEST(WriteBack, ChecksByBlockKind) {
  TTape tape;
  Load(tape, TapeBuilder()
                 .Standard(1000, {1, 2})
                 .Turbo({1, 2})
                 .Raw(0x19, GeneralizedBody(0, 0, {}, 3, 1, 4, {0x1B}))
                 .Pause(10));
  // Standard data may have up to 65535 bytes, a limit the Turbo block may pass. Block 3 has an
  // alphabet of 3 symbols, hence 2 bits per symbol: 8 bits make 4 symbols, but 7 bits do not
  // divide evenly.
  const struct {
    int Block;
    size_t Length;
    int LastBits;
    std::optional<std::string> Expected;
  } cases[] = {
      {1, 2, 7, "Standard speed data must have the last byte 8-bit long"},
      {1, 65535, 8, std::nullopt},
      {1, 65536, 8, "Datablock too big for Standard speed data"},
      {2, 65536, 3, std::nullopt},
      {3, 1, 8, std::nullopt},
      {3, 1, 7, "Data length incompatible with the symbol length of 2 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Length);
    TDataW window;
    window.RawLastBits = c.LastBits;
    window.LoadData(Bytes(c.Length, 0));
    EXPECT_EQ(WriteBackError(tape, c.Block, window), c.Expected);
  }
  TDataW symbols;
  symbols.LoadData(Bytes{0xFF});  // symbol 3 is outside an alphabet of 3
  EXPECT_EQ(WriteBackError(tape, 3, symbols), "Data symbol 3 at offset 0 is not defined in the symbol table");

  TDataW huge;
  // 16777216 is 2^24, one more than a 24-bit length can hold. Setting RawLength alone avoids
  // allocating 16 MB.
  huge.RawLength = 16777216;  // the check reads only the length
  EXPECT_EQ(WriteBackError(tape, 2, huge), "Datablock too big for Turbo loading/Pure data");
}

TEST(ViewSelected, DialogAndJoining) {
  TViewSelDlg dialog;
  dialog.SkipFirstEdit.Text = "70000";
  const TDataMessage message{"The number '70000' should be between 0 and 65535", "Convert error"};
  // OKClick returns the conversion error as a message instead of throwing it. No message means the
  // fields were accepted and SkipFirst and SkipLast can be used.
  EXPECT_EQ(dialog.OKClick(), message);
  dialog.SkipFirstEdit.Text = "1";
  dialog.SkipLastEdit.Text = "1";
  EXPECT_EQ(dialog.OKClick(), std::nullopt);
  EXPECT_EQ(dialog.SkipFirst, 1);

  // A selected, collapsed group of a header and a screen.
  TTape tape;
  Load(tape, TapeBuilder()
                 .Standard(1000, Bytes(5, 9))
                 .Group("g")
                 .Standard(1000, Header(3, 16384, 0))
                 .Standard(1000, Bytes(6914, 7))
                 .GroupEnd());
  TBlockLooks looks(size_t(tape.LastBlock) + 1);
  // The flags are set on the group start, block 2, alone. Since the group is collapsed, its data
  // blocks 3 and 4 count as selected.
  looks[2].Flags |= bfSelected | bfCollapsed;
  EXPECT_EQ(SelectedDataBlocks(tape, looks), (std::vector<int>{3, 4}));
  const TJoinedData joined = JoinSelected(tape, looks, dialog.SkipFirst, dialog.SkipLast);
  // One byte is cut from both ends of each block: 19 - 2 and 6914 - 2.
  EXPECT_EQ(joined.Bytes.size(), 17u + 6912u);
  EXPECT_EQ(joined.FirstBlock, 3);
  TDataW window;
  window.ShowHex = false;
  ASSERT_TRUE(OpenSelectedData(window, tape, joined));
  // The joined 6929 bytes open as a dump, though one part is screen-sized, and get no checksum
  // line.
  EXPECT_EQ(window.SelectedView(), dvDump);
  EXPECT_FALSE(window.ChecksumLabel.Visible);

  TTape none;
  Load(none, TapeBuilder().Standard(1000, {1}));
  // With nothing selected the join is empty, and opening reports false.
  EXPECT_FALSE(OpenSelectedData(window, none, JoinSelected(none, {}, 0, 0)));
}

TEST(ViewSelected, PartialBytesJoinBitExactly) {
  TTape tape;
  Load(tape, TapeBuilder().Turbo({0xAB, 0xF0}, 4).Turbo({0xCD, 0x80}, 1).Turbo({1, 2, 3}));
  TBlockLooks looks(size_t(tape.LastBlock) + 1);
  looks[1].Flags |= bfSelected;
  looks[2].Flags |= bfSelected;
  // Block 1 holds 12 bits, AB F, and block 2 holds 9, CD and a single 1. Joined without a gap they
  // make 21 bits, AB FC D8, so 5 bits of the last byte are valid.
  const TJoinedData joined = JoinSelected(tape, looks, 0, 0);
  EXPECT_EQ(joined.Bytes, (Bytes{0xAB, 0xFC, 0xD8}));
  EXPECT_EQ(joined.LastBits, 5);

  // Skipping more than a block holds leaves nothing of it.
  const TJoinedData skipped = JoinSelected(tape, looks, 2, 0);
  EXPECT_TRUE(skipped.Bytes.empty());
  // Skipping one byte leaves the partial bytes 1111 and 1, which join to 11111: F8 with 5 valid
  // bits.
  const TJoinedData partialOnly = JoinSelected(tape, looks, 1, 0);
  EXPECT_EQ(partialOnly.Bytes, (Bytes{0xF8}));
  EXPECT_EQ(partialOnly.LastBits, 5);
}

}  // namespace
