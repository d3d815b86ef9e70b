// Tapes of numbered blocks for the editing tests. Block number k is a Text
// description of k letters, so blocks differ in length and content and a
// byte moved to the wrong place shows in the image:
//   TTape tape; TBlockLooks looks; LoadTextTape(tape, looks, 5);  // blocks 1..5
//   MoveBlocks(tape, looks, 3, 5, 1);
//   EXPECT_EQ(Order(tape, looks), (std::vector<int>{1, 2, 4, 3, 5}));
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "support/tape_invariants.h"
#include "tape/block_look.h"
#include "tape/tapes.h"

// The file of numbered blocks in the given order.
inline Bytes TextTapeFile(const std::vector<int>& order) {
  TapeBuilder builder;
  for (int k : order) builder.Text(std::string(size_t(k), char('a' + k - 1)));
  return builder.File();
}

// The Flags that mark block k: bits above the ones the program uses, so that
// the tests may add marks of their own.
inline uint32_t NumberFlags(int k) { return uint32_t(k) << 8; }

// Loads blocks 1..n in order; the look of block k carries NumberFlags(k), a
// colour and a size text, so that the tests can follow each look.
inline void LoadTextTape(TTape& tape, TBlockLooks& looks, int n) {
  std::vector<int> order;
  for (int k = 1; k <= n; ++k) order.push_back(k);
  ASSERT_EQ(LoadBytes(tape, TextTapeFile(order)), 0);
  looks.assign(size_t(n) + 1, TBlockLook{});
  for (int k = 1; k <= n; ++k) looks[size_t(k)] = {NumberFlags(k), 0xABCDEF, "size"};
}

// The numbers of the tape's blocks in order; checks that the image holds
// exactly those blocks and that every look kept its block's flags.
inline std::vector<int> Order(const TTape& tape, const TBlockLooks& looks) {
  std::vector<int> order;
  for (int i = 1; i <= tape.LastBlock; ++i) order.push_back(tape.Body(i)[0]);
  EXPECT_TRUE(TapeInvariantsHold(tape));
  EXPECT_EQ(tape.Image, TextTapeFile(order));
  EXPECT_EQ(looks.size(), size_t(tape.LastBlock) + 1);
  for (int i = 1; i <= tape.LastBlock; ++i) EXPECT_EQ(FlagsOf(looks, i) >> 8, uint32_t(order[i - 1])) << i;
  return order;
}
