// Inserting a copy of another tape's blocks.
#include <gtest/gtest.h>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "support/tape_invariants.h"
#include "tape/tapes.h"

namespace {

// The IDs and first body byte of every block, which tells the test blocks apart.
std::vector<std::pair<int, int>> Shape(const TTape& tape) {
  std::vector<std::pair<int, int>> shape;
  // Reads the first body byte, so a block with an empty body must not be used here. For a pause or
  // a loop it is the low byte of the number, for a text its length: "abc" gives 3.
  for (int i = 1; i <= tape.LastBlock; ++i) shape.emplace_back(tape.BlockId(i), tape.Body(i)[0]);
  return shape;
}

}  // namespace

TEST(InsertBlocksFrom, CopiesTheRunInFrontOfTheTargetWithItsFlags) {
  TTape target, source;
  ASSERT_EQ(LoadBytes(target, TapeBuilder().Pause(1).Pause(2).Pause(3).File()), 0);
  ASSERT_EQ(LoadBytes(source, TapeBuilder().Pause(7).Text("abc").Loop(9).Pause(8).File()), 0);
  // Set by hand after loading, to show that flags travel with a copied block while colour and size
  // text do not.
  source.Blocks[2].Flags = bfSelected | bfCollapsed | 2;
  source.Blocks[2].Color = 0x123456;
  source.Blocks[2].SizeText = "x";
  const std::vector<uint8_t> sourceImage = source.Image;

  struct TCase {
    int Position;
    std::vector<std::pair<int, int>> Expected;
  };
  const std::vector<std::pair<int, int>> copied = {{0x30, 3}, {0x24, 9}};
  // A position is the number of the block to insert in front of; 0 puts the copy at the end.
  const TCase cases[] = {
      {1, {{0x30, 3}, {0x24, 9}, {0x20, 1}, {0x20, 2}, {0x20, 3}}},
      {3, {{0x20, 1}, {0x20, 2}, {0x30, 3}, {0x24, 9}, {0x20, 3}}},
      {0, {{0x20, 1}, {0x20, 2}, {0x20, 3}, {0x30, 3}, {0x24, 9}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    TTape tape;
    ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(1).Pause(2).Pause(3).File()), 0);
    tape.Blocks[3].Flags = bfSelected;
    EXPECT_EQ(tape.InsertBlocksFrom(source, 2, 2, c.Position), 2);
    EXPECT_TRUE(TapeInvariantsHold(tape));
    EXPECT_EQ(Shape(tape), c.Expected);
    // Appended to three blocks, the copy begins at block 4.
    const int at = c.Position == 0 ? 4 : c.Position;
    EXPECT_EQ(tape.Blocks[at].Flags, bfSelected | bfCollapsed | 2u);
    EXPECT_EQ(tape.Blocks[at].Color, 0u);  // left for the description pass
    EXPECT_EQ(tape.Blocks[at].SizeText, "");
    EXPECT_EQ(tape.Blocks[at + 1].Flags, 0u);
    // The old block 3 keeps its flags wherever it went.
    const int old3 = c.Position == 0 || c.Position > 3 ? 3 : 5;
    // Inserting at 1 or 3 moves the old block 3 up by two, to 5; appending leaves it at 3.
    EXPECT_EQ(tape.Blocks[old3].Flags, bfSelected);
    // The 10-byte file header, three pauses of 3 bytes, the text with ID, length and 3 characters,
    // and the 3-byte loop: 27 bytes.
    EXPECT_EQ(tape.Image.size(), 10u + 3 * 3 + (2 + 3) + 3);
  }
  EXPECT_EQ(source.Image, sourceImage);
}

TEST(InsertBlocksFrom, IntoAnEmptyTapeAndFromItself) {
  TTape source, empty;
  ASSERT_EQ(LoadBytes(source, TapeBuilder().Pause(1).Pause(2).File()), 0);
  empty.NewTape();
  EXPECT_EQ(empty.InsertBlocksFrom(source, 1, 2, 0), 2);
  EXPECT_TRUE(TapeInvariantsHold(empty));
  EXPECT_EQ(Shape(empty), Shape(source));

  // A run copied into its own tape is read before the image moves.
  EXPECT_EQ(source.InsertBlocksFrom(source, 1, 2, 2), 2);
  EXPECT_TRUE(TapeInvariantsHold(source));
  // The copy of blocks 1 and 2 stands between the old two, giving 1, 1, 2, 2.
  EXPECT_EQ(Shape(source), (std::vector<std::pair<int, int>>{{0x20, 1}, {0x20, 1}, {0x20, 2}, {0x20, 2}}));

  // A count of 0 inserts nothing and returns 0.
  EXPECT_EQ(source.InsertBlocksFrom(empty, 1, 0, 1), 0);
  EXPECT_EQ(source.LastBlock, 4);
}
