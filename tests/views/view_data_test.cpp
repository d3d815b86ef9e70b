/*
 * Checks what the data viewer is given for a tape block: the bytes to show, the initial view and
 * the addresses they belong to. Each test builds a tape, loads it and opens one block by number.
 * The result depends on the block's own size and on what stands before it, a standard header or a
 * "Decode info" record, so those blocks must come directly before the data. Options passed by the
 * caller can then replace the view or the base address, or ask for the raw bytes.
 */
#include "views/view_data.h"

#include <gtest/gtest.h>

#include "script/decode_record.h"
#include "support/expect_throw_msg.h"
#include "support/tape_from_bytes.h"
#include "tape/errors.h"

namespace {

// A standard header: flag 0, type, 10-character name, length, parameters 1
// and 2, and its checksum.
Bytes Header(uint8_t type, uint16_t length, uint16_t parameter1, uint16_t parameter2) {
  Bytes header = {0, type};
  const std::string name = "name      ";
  header.insert(header.end(), name.begin(), name.end());
  return XorData(header + Word(length) + Word(parameter1) + Word(parameter2));
}

// Blocks are numbered from 1, and headers, pauses and custom blocks count too, so data behind one
// header or record is block 2.
TViewData Open(const TapeBuilder& builder, int block, const TViewDataOptions& options = {}) {
  TTape tape;
  EXPECT_EQ(LoadBytes(tape, builder.File()), 0);
  TScriptMachine machine;
  return ViewDataOf(machine, tape, block, TRadix{}, options);
}

// Six stored bytes: the flag 0xFF, four bytes of data and the checksum that XorData appends. The
// default window shows the middle four.
const Bytes Body = XorData({0xFF, 10, 20, 30, 40});

TEST(ViewDataOf, DefaultsHideFlagAndChecksum) {
  const TViewData view = Open(TapeBuilder().Standard(1000, Body), 1);
  EXPECT_EQ(view.Bytes, (Bytes{10, 20, 30, 40}));
  EXPECT_EQ(view.BaseAddress, 16384);
  EXPECT_EQ(view.View, 0);
  EXPECT_FALSE(view.ProgAddress.has_value());

  const TViewData raw =
      Open(TapeBuilder().Standard(1000, Body), 1, {.View = -1, .Raw = true, .BaseAddress = {}});
  EXPECT_EQ(raw.Bytes, Body);
}

TEST(ViewDataOf, ProgramHeaderGivesBasicAddresses) {
  const TViewData view = Open(TapeBuilder().Standard(1000, Header(0, 4, 10, 100)).Standard(1000, Body), 2);
  EXPECT_EQ(view.View, 2);
  EXPECT_EQ(view.BaseAddress, 23755);
  EXPECT_EQ(view.ProgAddress, 23755);
  // The header's second parameter is the offset of the variables from the program start: 23755 +
  // 100.
  EXPECT_EQ(view.VarsAddress, 23855);

  const TViewData bytes = Open(TapeBuilder().Standard(1000, Header(3, 4, 32768, 0)).Standard(1000, Body), 2);
  EXPECT_EQ(bytes.View, 0);
  EXPECT_EQ(bytes.BaseAddress, 32768);

  // For a number array, VARS is expected one byte past PROG, and the array's data three bytes past
  // VARS.
  const TViewData array = Open(TapeBuilder().Standard(1000, Header(1, 4, 0, 0)).Standard(1000, Body), 2);
  EXPECT_EQ(array.BaseAddress, 23759);
  EXPECT_EQ(array.ProgAddress, 23755);
  EXPECT_EQ(array.VarsAddress, 23756);
}

TEST(ViewDataOf, InitialViews) {
  // 6914 stored bytes less flag and checksum leave the 6912 of a screen, which selects view 1. The
  // next line opens a header block itself, which gets view 5.
  EXPECT_EQ(Open(TapeBuilder().Standard(1000, Bytes(6914)), 1).View, 1);
  EXPECT_EQ(Open(TapeBuilder().Standard(1000, Header(3, 4, 0, 0)), 1).View, 5);
  // A screen after a Bytes header keeps the base address the decode settings give.
  EXPECT_EQ(Open(TapeBuilder().Standard(1000, Header(3, 6912, 30000, 0)).Standard(1000, Bytes(6914)), 2)
                .BaseAddress,
            16384);
  // "View as" BASIC listing without a Program header.
  const TViewData basic =
      Open(TapeBuilder().Standard(1000, Body), 1, {.View = 2, .Raw = false, .BaseAddress = {}});
  EXPECT_EQ(basic.BaseAddress, 23755);
  EXPECT_EQ(basic.ProgAddress, 23755);
  EXPECT_EQ(basic.VarsAddress, 23755 + 6);
}

TEST(ViewDataOf, DecodeInfoSettings) {
  // Base address, flipped bytes, two flag bytes, no checksum.
  const TViewData flipped =
      Open(TapeBuilder()
               .Custom("Decode info",
                       DecodeRecord({.Options = 1, .BaseAddress = 40000, .FlagCount = 2, .ChecksumSize = 0}))
               .Turbo({0x01, 0x02, 0x80, 0x0F}),
           2);
  EXPECT_EQ(flipped.BaseAddress, 40000);
  // The two flag bytes 01 02 are dropped, and the rest have their bits mirrored: 80 becomes 01 and
  // 0F becomes F0.
  EXPECT_EQ(flipped.Bytes, (Bytes{0x01, 0xF0}));

  // Reverse order: the first stored byte lies at the base address, the others below it.
  const TViewData reversed =
      Open(TapeBuilder()
               .Custom("Decode info", DecodeRecord({.Options = 2, .BaseAddress = 30000}))
               .Standard(1000, Body),
           2);
  EXPECT_TRUE(reversed.ReverseOrder);
  // The bytes are kept in ascending address order, so the first stored one, 10, comes last. Four
  // bytes ending at 30000 begin at 30000 - 3 = 29997, and an address outside that range has index
  // -1.
  EXPECT_EQ(reversed.Bytes, (Bytes{40, 30, 20, 10}));
  EXPECT_EQ(reversed.FirstAddress(), 29997);
  EXPECT_EQ(reversed.AddressIndex(30000), 3);
  EXPECT_EQ(reversed.AddressIndex(29997), 0);
  EXPECT_EQ(reversed.AddressIndex(30001), -1);

  // A record's base address beyond 16 bits is taken modulo 65536.
  const TViewData wide = Open(
      TapeBuilder().Custom("Decode info", DecodeRecord({.BaseAddress = 0x417530})).Standard(1000, Body), 2);
  EXPECT_EQ(wide.BaseAddress, 0x7530);
  EXPECT_EQ(wide.AddressIndex(0x7531), 1);

  // A checksum in the middle of the data is taken out.
  const TViewData middle = Open(TapeBuilder()
                                    .Custom("Decode info", DecodeRecord({.FlagCount = 0, .ChecksumPos = 2}))
                                    .Standard(1000, Body),
                                2);
  // The position counts from 0, so the byte 20 is removed. The last stored byte is then ordinary
  // data and stays, as does 0xFF with a flag count of 0.
  EXPECT_EQ(middle.Bytes, (Bytes{0xFF, 10, 30, 40, Body.back()}));
}

TEST(ViewDataOf, DecryptionRunsWithTheBlocksScript) {
  const Bytes outputSixteenBits = {3, 0x10, 0x00, 0x00, 16, 0, 0, 0};  // MOV R0,16
  const TViewData view =
      Open(TapeBuilder()
               .Custom("Decode info", DecodeRecord({.DecryptLength = 8, .DecryptScript = outputSixteenBits}))
               .Standard(1000, Body),
           2);
  EXPECT_TRUE(view.Decrypted);
  // The script's result of 16 is taken as a length in bits: two bytes, the last with all 8 bits in
  // use, although the block shows four bytes before decryption.
  EXPECT_EQ(view.Bytes.size(), 2u);
  EXPECT_EQ(view.LastBits, 8);
}

TEST(ViewDataOf, SystemVariablesGivePrograms) {
  // Data from 23552 that covers VARS (23627) and PROG (23635).
  Bytes memory(200);
  // With the header placing the data at 23552, VARS lies at offset 75 and PROG at offset 83, both
  // within the 200 bytes. The two pointers stored there are expected back as the view's addresses.
  PutU16(memory.data() + (23627 - 23552), 23800);
  PutU16(memory.data() + (23635 - 23552), 23755);
  const TViewData view = Open(
      TapeBuilder().Standard(1000, Header(3, 200, 23552, 0)).Standard(1000, XorData(Bytes{0xFF} + memory)),
      2);
  EXPECT_EQ(view.BaseAddress, 23552);
  EXPECT_EQ(view.ProgAddress, 23755);
  EXPECT_EQ(view.VarsAddress, 23800);
}

TEST(ViewDataOf, BaseAddressGivenByTheUser) {
  const TViewData view = Open(TapeBuilder().Standard(1000, Header(0, 4, 10, 100)).Standard(1000, Body), 2,
                              {.View = -1, .Raw = false, .BaseAddress = 100});
  // The given address replaces the 23755 that the Program header would supply, and address lookup
  // follows it: 101 is index 1.
  EXPECT_EQ(view.BaseAddress, 100);
  EXPECT_EQ(view.ProgAddress, 23755);  // the opener's defaults stay
  EXPECT_EQ(view.AddressIndex(101), 1);
}

TEST(ViewDataOf, RefusesBlocksWithoutData) {
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(100).Standard(1000, Body).File()), 0);
  TScriptMachine machine;
  // The tape has two blocks, so number 1 is a pause and number 3 is past the end. Both are refused
  // with the same kind of message.
  EXPECT_THROW_MSG(ViewDataOf(machine, tape, 1, TRadix{}), EConvertError, "Block 1 is not a data block");
  EXPECT_THROW_MSG(ViewDataOf(machine, tape, 3, TRadix{}), EConvertError, "Block 3 is not a data block");
  EXPECT_NO_THROW(ViewDataOf(machine, tape, 2, TRadix{}));
}

}  // namespace
