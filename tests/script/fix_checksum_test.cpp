// Fix checksum: the byte a block's Decode info names is made right for a
// failing XOR, and every block whose checksum is not a plain XOR that fails
// stays as it is.
#include "script/fix_checksum.h"

#include <gtest/gtest.h>

#include "script/checksum.h"
#include "script/decode_record.h"
#include "support/tape_from_bytes.h"

TEST(FixXorChecksum, MakesTheNamedByteRightAndLeavesTheRest) {
  const Bytes bad = XorData({0xFF, 1, 2, 3}, false);
  const Bytes unchecked = {3, 0x00, 0, 0, 0, 0xFF};  // a script: MOV R0,R255
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder()
                                .Standard(0, XorData({0xFF, 1, 2, 3}))  // 1: good
                                .Standard(0, bad)                       // 2
                                .Turbo(bad)                             // 3
                                .PureData(bad)                          // 4
                                .Pause(0)                               // 5
                                .Custom("Decode info", DecodeRecord({.ChecksumPos = 1}))
                                .Standard(0, bad)  // 7: the checksum is the second byte
                                .Custom("Decode info", DecodeRecord({.ChecksumSize = 0}))
                                .Standard(0, bad)  // 9: no checksum
                                .Custom("Decode info", DecodeRecord({.ChecksumScript = unchecked}))
                                .Standard(0, bad)  // 11: a script decides
                                .Group("g")
                                .Custom("Decode info", DecodeRecord({.Options = optGroupChecksum}))
                                .Standard(0, bad)  // 14: the group's checksum decides
                                .GroupEnd()
                                .Custom("Decode info", DecodeRecord({.ChecksumPos = 40}))
                                .Standard(0, bad)  // 17: the position lies outside the data
                                .Standard(0, {7})  // 18: one byte has no checksum
                                .File()),
            0);
  struct TCase {
    int block;
    int changedByte;  // index in the block's data; -1: nothing changes
  } cases[] = {{1, -1}, {2, 4},   {3, 4},   {4, 4},   {5, -1},  {7, 1},
               {9, -1}, {11, -1}, {14, -1}, {17, -1}, {18, -1}, {99, -1}};
  TScriptMachine machine;
  for (const TCase& c : cases) {
    SCOPED_TRACE("block " + std::to_string(c.block));
    const TTape before = tape;
    EXPECT_EQ(FixXorChecksum(tape, c.block), c.changedByte >= 0);
    if (c.changedByte < 0) {
      EXPECT_EQ(tape.Image, before.Image);
      continue;
    }
    const std::span<const uint8_t> was = BlockData(before, c.block), now = BlockData(tape, c.block);
    for (size_t k = 0; k < now.size(); ++k)
      EXPECT_EQ(now[k], k == size_t(c.changedByte) ? was[k] ^ 1 : was[k]) << "byte " << k;
    EXPECT_TRUE(CheckBlockChecksum(machine, tape, c.block).Passed);
    EXPECT_FALSE(FixXorChecksum(tape, c.block)) << "a second fix finds nothing to do";
  }
  EXPECT_EQ(FixedChecksumsText(0), "No checksum to fix");
  EXPECT_EQ(FixedChecksumsText(1), "Fixed the checksum of 1 block");
  EXPECT_EQ(FixedChecksumsText(12), "Fixed the checksum of 12 blocks");
}
