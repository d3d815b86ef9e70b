// Checks the block-table invariants that every tape operation keeps:
//   EXPECT_TRUE(TapeInvariantsHold(tape));
#pragma once

#include <gtest/gtest.h>

#include "tape/tapes.h"

inline ::testing::AssertionResult TapeInvariantsHold(const TTape& tape) {
  // Entry 0 is the header, hence the one extra. Checking this first keeps the indexing below
  // within the table.
  if (tape.Blocks.size() != static_cast<size_t>(tape.LastBlock) + 1)
    return ::testing::AssertionFailure()
           << "Blocks.size() " << tape.Blocks.size() << " vs LastBlock " << tape.LastBlock;
  if (tape.Blocks[0].Offset != 0 || tape.Blocks[0].Length != 10)
    return ::testing::AssertionFailure() << "the header is not 10 bytes at 0";
  // Gaps and overlaps both fail: after the 10-byte header, block 1 must start at 10.
  for (int i = 1; i <= tape.LastBlock; ++i)
    if (tape.Blocks[i].Offset != tape.Blocks[i - 1].Offset + tape.Blocks[i - 1].Length)
      return ::testing::AssertionFailure() << "block " << i << " does not follow block " << i - 1;
  const TBlockEntry& last = tape.Blocks[tape.LastBlock];
  // Catches bytes left behind the last block, and a table reaching past the image.
  if (static_cast<size_t>(last.Offset) + last.Length != tape.Image.size())
    return ::testing::AssertionFailure() << "the image does not end with the last block";
  return ::testing::AssertionSuccess();
}
