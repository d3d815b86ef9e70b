/*
 * Checks the block table of a tape: how the length of each block follows from its ID and fields,
 * where its playable data lies, and how the table shifts when a block is resized. Most tests build
 * an image with TapeBuilder, load it through LoadBytes and then read Blocks, Image or LocateData.
 * Entry 0 of the table is the ten-byte file header, so real blocks count from 1 and LastBlock is 0
 * on an empty tape.
 */
#include "tape/tapes.h"

#include <gtest/gtest.h>

#include "support/tape_from_bytes.h"
#include "tape/catalogue.h"

namespace {

TEST(Tape, NewTapeIsAnEmptyVersionOneZeroImage) {
  TTape tape;
  tape.NewTape();
  EXPECT_EQ(tape.LastBlock, 0);
  EXPECT_EQ(tape.Image, (Bytes{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 0}));
  ASSERT_EQ(tape.Blocks.size(), 1u);
  EXPECT_EQ(tape.Blocks[0].Offset, 0);
  EXPECT_EQ(tape.Blocks[0].Length, 10);
  // The version byte in a file is unsigned, so -1 can't be mistaken for a minor version that was
  // read.
  EXPECT_EQ(tape.LoadedMinor, -1);
}

// Want counts the body without the ID byte, so the table entry of the loaded block must be one
// longer.
TEST(Tape, BodyLengthRuleForEveryId) {
  struct Case {
    const char* Name;
    uint8_t Id;
    Bytes Body;
    int64_t Want;
  };
  const Case cases[] = {
      {"standard", 0x10, Word(1000) + Word(3) + Bytes{1, 2, 3}, 7},
      {"turbo", 0x11, Bytes(15, 0) + U24(2) + Bytes{9, 9}, 20},
      {"pure tone", 0x12, Word(1) + Word(2), 4},
      {"pulses", 0x13, Bytes{2} + Word(1) + Word(2), 5},
      {"pure data", 0x14, Bytes(7, 0) + U24(1) + Bytes{5}, 11},
      {"direct", 0x15, Bytes(5, 0) + U24(2) + Bytes{1, 2}, 10},
      {"c64 rom", 0x16, DWord(0), 4},
      {"csw", 0x18, DWord(3) + Bytes{1, 2, 3}, 7},
      {"pause", 0x20, Word(0), 2},
      {"group", 0x21, Bytes{2, 'a', 'b'}, 3},
      {"group end", 0x22, {}, 0},
      {"jump", 0x23, Word(2), 2},
      {"loop", 0x24, Word(2), 2},
      {"loop end", 0x25, {}, 0},
      {"call", 0x26, Word(2) + Word(1) + Word(2), 6},
      {"return", 0x27, {}, 0},
      {"select", 0x28, Word(1) + Bytes{0}, 3},
      {"stop 48k", 0x2A, DWord(0), 4},
      {"level", 0x2B, DWord(1) + Bytes{1}, 5},
      {"text", 0x30, Bytes{1, 'x'}, 2},
      {"message", 0x31, Bytes{5, 1, 'x'}, 3},
      {"archive", 0x32, Word(1) + Bytes{0}, 3},
      {"hardware", 0x33, Bytes{1, 0, 0, 0}, 4},
      {"emulation", 0x34, Bytes(8, 0), 8},
      {"custom", 0x35, Bytes(16, ' ') + DWord(1) + Bytes{7}, 21},
      {"snapshot", 0x40, Bytes{0} + U24(1) + Bytes{7}, 5},
      {"glue", 0x5A, Bytes{'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20}, 9},
      {"unknown", 0x77, DWord(2) + Bytes{1, 2}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(BodyLength(c.Id, c.Body.data(), int64_t(c.Body.size())), c.Want);
    TTape tape;
    // The pause behind the block proves the length: one byte too many or too few and the loader
    // would not find ID 0x20 where block 2 starts.
    ASSERT_EQ(LoadBytes(tape, TapeBuilder().Raw(c.Id, c.Body).Pause(7).File()), 0);
    ASSERT_EQ(tape.LastBlock, 2);
    EXPECT_EQ(tape.Blocks[1].Length, 1 + c.Want);
    EXPECT_EQ(tape.BlockId(2), 0x20);
  }
}

// A Generalized data block with the given data alphabet and symbol count.
Bytes Generalized(uint8_t asd, uint32_t totd, uint32_t totp = 0, const Bytes& tables = {}) {
  // These fields take 2 + 4 + 2 + 4 + 2 = 14 bytes; with the four-byte length in front, the tables
  // start 18 bytes into the body.
  const Bytes fields = Word(0) + DWord(totp) + Bytes{2, 2} + DWord(totd) + Bytes{1, asd} + tables;
  return DWord(uint32_t(fields.size())) + fields;
}

TEST(Tape, GeneralizedDataBitsPerSymbol) {
  struct Case {
    uint8_t Asd;
    int Bits;
  };
  // The result is the number of bits needed to tell the symbols apart, with 1 as the least: 3
  // symbols need 2 bits, 5 need 3. A stored 0 means 256 symbols and so 8 bits.
  for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{128, 7}, Case{0, 8}}) {
    SCOPED_TRACE(int(c.Asd));
    EXPECT_EQ(GeneralizedBitsPerSymbol(c.Asd), c.Bits);
  }
  // ASD 2, 10 symbols: a table of 2 x 3 bytes, then ceil(10 / 8) = 2 data bytes.
  TTape tape;
  const Bytes tables = Bytes(6, 0) + Bytes{0xAA, 0xC0};
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Raw(0x19, Generalized(2, 10, 0, tables)).File()), 0);
  TDataLocation where = tape.LocateData(1);
  // Header, ID, fields and symbol table come first, so the data starts at offset 35. Ten one-bit
  // symbols then fill one byte and two bits of the next.
  EXPECT_EQ(where.DataOffset, 10 + 1 + 18 + 6);
  EXPECT_EQ(where.WholeBytes, 1);
  EXPECT_EQ(where.LastBits, 2);
  EXPECT_EQ(where.BitsPerSymbol, 1);
  // TOTD 0: no data symbol table and no data.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Raw(0x19, Generalized(2, 0)).File()), 0);
  where = tape.LocateData(1);
  EXPECT_EQ(where.DataOffset, 10 + 1 + 18);
  EXPECT_EQ(where.StoredBytes(), 0);
  EXPECT_EQ(where.BitsPerSymbol, 0);
}

TEST(Tape, GeneralizedDataStreamMustLieInTheFile) {
  TTape tape;
  // TOTD claims 1000 symbols but only one data byte follows the table.
  EXPECT_EQ(LoadBytes(tape, TapeBuilder().Raw(0x19, Generalized(2, 1000, 0, Bytes(6, 0) + Bytes{1})).File()),
            2);
  // A block that fails to load leaves the bare header and no partial entry.
  EXPECT_EQ(tape.LastBlock, 0);
  EXPECT_EQ(tape.Image.size(), 10u);
  // Counts near 2^32 must not wrap around into a small position.
  for (uint32_t totp : {0xFFFFFFFFu, 0x55555556u}) {
    // A pilot entry takes three bytes, and 0x55555556 x 3 is 0x100000002, which 32 bits would cut
    // to 2. Such a product has to be worked out in a wider type.
    SCOPED_TRACE(totp);
    EXPECT_EQ(LoadBytes(tape, TapeBuilder().Raw(0x19, Generalized(0, 0xFFFFFFFF, totp, Bytes(40, 0))).File()),
              2);
    EXPECT_EQ(tape.LastBlock, 0);
  }
}

TEST(Tape, LocateDataUsedBits) {
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder()
                                .Standard(1000, {0xFF, 1, 2})
                                .Turbo({1, 2, 3, 4}, 8)
                                .Turbo({1, 2, 3, 4}, 3)
                                .PureData({1, 2}, 0)
                                .PureData({}, 5)
                                .PureData({1}, 200)
                                .File()),
            0);
  struct Want {
    int64_t FieldBytes, Whole;  // bytes in front of the data, ID included
    int Last;
  };
  // A used-bits value of 0 drops the last byte; one above 8 counts as whole.
  const Want want[] = {{5, 3, 0}, {19, 4, 0}, {19, 3, 3}, {11, 1, 0}, {11, 0, 0}, {11, 1, 0}};
  for (int i = 1; i <= tape.LastBlock; ++i) {
    SCOPED_TRACE(i);
    const TDataLocation where = tape.LocateData(i);
    // FieldBytes is 5 for a standard block (ID, pause, length), 19 for turbo and 11 for pure data.
    // Blocks count from 1 but the want array from 0, hence i - 1.
    EXPECT_EQ(where.DataOffset, tape.Blocks[i].Offset + want[i - 1].FieldBytes);
    EXPECT_EQ(where.WholeBytes, want[i - 1].Whole);
    EXPECT_EQ(where.LastBits, want[i - 1].Last);
    EXPECT_EQ(where.BitsPerSymbol, 1);
  }
}

TEST(Tape, LocateDataStaysInsideTheBlock) {
  // Each block's fields claim more than the block holds, and a block follows
  // whose bytes must not be located as its data.
  const Bytes gdFields = Word(0) + DWord(0) + Bytes{0, 0} + DWord(80) + Bytes{1, 2} + Bytes(6, 0);
  struct TCase {
    const char* Name;
    uint8_t Id;
    Bytes Body;
    // Counted from the byte after the ID, length field included.
    int64_t DataAt;  // body offset of the located data
    int64_t Stored;
  };
  const TCase cases[] = {
      {"C64 ROM shorter than its fields", 0x16, DWord(4) + Bytes{1, 2, 3, 4}, 8, 0},
      {"C64 turbo length past its end", 0x17, DWord(20) + Bytes(15, 0) + U24(100) + Bytes{1, 2}, 22, 2},
      // 80 one-bit symbols need 10 bytes; the block ends after 2 of them.
      {"generalized stream past its end", 0x19,
       DWord(uint32_t(gdFields.size() + 2)) + gdFields + Bytes{0xAA, 0xBB}, 24, 2},
      // Its last two fields lie in the next block.
      {"generalized shorter than its fields", 0x19, DWord(12) + Word(0) + DWord(0) + Bytes{0, 0} + DWord(0),
       16, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    // The forty letters give a wrong location something to read, so an overrun would land on real
    // bytes and not on the end of the image.
    ASSERT_EQ(LoadBytes(tape, TapeBuilder().Raw(c.Id, c.Body).Text(std::string(40, 'x')).File()), 0);
    ASSERT_EQ(tape.LastBlock, 2);
    const TDataLocation where = tape.LocateData(1);
    // When the fields run past the block, the data position is pulled back to the block's end: the
    // last case has a body of 4 + 12 = 16 bytes, so DataAt is 16 with nothing stored.
    EXPECT_EQ(where.DataOffset, tape.BodyOffset(1) + c.DataAt);
    EXPECT_EQ(where.StoredBytes(), c.Stored);
    // Data may end exactly where the next block begins.
    EXPECT_LE(where.DataOffset + where.StoredBytes(), tape.Blocks[2].Offset);
  }
}

TEST(Tape, ResizeBlockKeepsTheTableContiguous) {
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Text("abc").Text("de").Pause(5).File()), 0);
  // Block 1 starts at 10 and is 5 bytes long, so this opens a gap of 3 in front of "abc". Block 2
  // moves from 15 to 18 and block 3 from 19 to 22.
  tape.ResizeBlock(1, tape.Blocks[1].Offset + 2, 3);
  EXPECT_EQ(tape.Blocks[1].Length, 8);
  EXPECT_EQ(tape.Blocks[2].Offset, 18);
  EXPECT_EQ(tape.Blocks[3].Offset, 22);
  EXPECT_EQ(tape.Image.size(), 25u);
  // The ID of block 2 must have moved along with its table entry.
  EXPECT_EQ(tape.Image[18], 0x30);
  tape.ResizeBlock(1, tape.Blocks[1].Offset + 2, -3);
  // Taking out the same three bytes gives back the first image exactly.
  EXPECT_EQ(tape.Image, TapeBuilder().Text("abc").Text("de").Pause(5).File());
  // Shrinking the last block ends the image at its new end.
  tape.ResizeBlock(3, tape.Blocks[3].Offset + 1, -2);
  // Only the ID of block 3 remains, at 19, so the image is 20 bytes long.
  EXPECT_EQ(tape.Image.size(), size_t(tape.Blocks[3].Offset + 1));
  tape.ResizeBlock(2, 12, 0);
  EXPECT_EQ(tape.Blocks[2].Length, 4);
}

}  // namespace
