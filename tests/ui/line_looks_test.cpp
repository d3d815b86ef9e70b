// Deleting, moving and copying runs of blocks, within a tape and between two,
// with the looks of the tape window's lines following their blocks; the
// lines that collapsed groups and selections make.
#include "ui/line_looks.h"

#include <gtest/gtest.h>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "support/tape_invariants.h"
#include "tape/errors.h"
#include "ui/text_tape.h"

namespace {

// The IDs and first body byte of every block, which tells the test blocks apart.
std::vector<std::pair<int, int>> Shape(const TTape& tape) {
  std::vector<std::pair<int, int>> shape;
  for (int i = 1; i <= tape.LastBlock; ++i) shape.emplace_back(tape.BlockId(i), tape.Body(i)[0]);
  return shape;
}

}  // namespace

TEST(InsertBlocksFrom, CopiesTheRunInFrontOfTheTargetWithItsFlags) {
  TTape source;
  ASSERT_EQ(LoadBytes(source, TapeBuilder().Pause(7).Text("abc").Loop(9).Pause(8).File()), 0);
  TBlockLooks sourceLooks(size_t(source.LastBlock) + 1);
  sourceLooks[2] = {bfSelected | bfCollapsed | 2, 0x123456, "x"};
  const std::vector<uint8_t> sourceImage = source.Image;
  const TBlockLooks sourceLooksBefore = sourceLooks;

  struct TCase {
    int Position;
    std::vector<std::pair<int, int>> Expected;
  };
  const std::vector<std::pair<int, int>> copied = {{0x30, 3}, {0x24, 9}};
  const TCase cases[] = {
      {1, {{0x30, 3}, {0x24, 9}, {0x20, 1}, {0x20, 2}, {0x20, 3}}},
      {3, {{0x20, 1}, {0x20, 2}, {0x30, 3}, {0x24, 9}, {0x20, 3}}},
      {0, {{0x20, 1}, {0x20, 2}, {0x20, 3}, {0x30, 3}, {0x24, 9}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    TTape tape;
    ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(1).Pause(2).Pause(3).File()), 0);
    TBlockLooks looks(4);
    looks[3].Flags = bfSelected;
    EXPECT_EQ(InsertBlocksFrom(tape, looks, source, sourceLooks, 2, 2, c.Position), 2);
    EXPECT_TRUE(TapeInvariantsHold(tape));
    EXPECT_EQ(Shape(tape), c.Expected);
    ASSERT_EQ(looks.size(), 6u);
    const int at = c.Position == 0 ? 4 : c.Position;
    EXPECT_EQ(looks[at].Flags, bfSelected | bfCollapsed | 2u);
    EXPECT_EQ(looks[at].Color, 0u);  // left for the description pass
    EXPECT_EQ(looks[at].SizeText, "");
    EXPECT_EQ(looks[at + 1].Flags, 0u);
    // The old block 3 keeps its flags wherever it went.
    const int old3 = c.Position == 0 || c.Position > 3 ? 3 : 5;
    EXPECT_EQ(looks[old3].Flags, bfSelected);
    EXPECT_EQ(tape.Image.size(), 10u + 3 * 3 + (2 + 3) + 3);
  }
  EXPECT_EQ(source.Image, sourceImage);
  EXPECT_EQ(sourceLooks, sourceLooksBefore);
}

TEST(InsertBlocksFrom, IntoAnEmptyTapeAndFromItself) {
  TTape source, empty;
  TBlockLooks sourceLooks, emptyLooks;
  ASSERT_EQ(LoadBytes(source, TapeBuilder().Pause(1).Pause(2).File()), 0);
  empty.NewTape();
  EXPECT_EQ(InsertBlocksFrom(empty, emptyLooks, source, sourceLooks, 1, 2, 0), 2);
  EXPECT_EQ(emptyLooks.size(), 3u);
  EXPECT_TRUE(TapeInvariantsHold(empty));
  EXPECT_EQ(Shape(empty), Shape(source));

  // A run copied into its own tape is read before the image moves.
  EXPECT_EQ(InsertBlocksFrom(source, sourceLooks, source, sourceLooks, 1, 2, 2), 2);
  EXPECT_TRUE(TapeInvariantsHold(source));
  EXPECT_EQ(Shape(source), (std::vector<std::pair<int, int>>{{0x20, 1}, {0x20, 1}, {0x20, 2}, {0x20, 2}}));

  EXPECT_EQ(InsertBlocksFrom(source, sourceLooks, empty, emptyLooks, 1, 0, 1), 0);
  EXPECT_EQ(source.LastBlock, 4);
}

TEST(InsertBlocksFrom, ItsOwnRunIntoTheMiddleOfThatRun) {
  // Part of the run lies in front of the room and stays; the rest moves up.
  TTape tape;
  TBlockLooks looks;
  LoadTextTape(tape, looks, 4);
  EXPECT_EQ(InsertBlocksFrom(tape, looks, tape, looks, 1, 3, 3), 3);
  EXPECT_EQ(Order(tape, looks), (std::vector<int>{1, 2, 1, 2, 3, 3, 4}));
}

TEST(DeleteBlocks, TheImageClosesTheGap) {
  struct TCase {
    int First, Count;
    std::vector<int> Expected;
  };
  const TCase cases[] = {
      {2, 2, {1, 4, 5}}, {1, 1, {2, 3, 4, 5}}, {5, 1, {1, 2, 3, 4}}, {1, 5, {}}, {3, 0, {1, 2, 3, 4, 5}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.First << "+" << c.Count);
    TTape tape;
    TBlockLooks looks;
    LoadTextTape(tape, looks, 5);
    DeleteBlocks(tape, looks, c.First, c.Count);
    EXPECT_EQ(Order(tape, looks), c.Expected);
  }
}

TEST(MoveBlocks, RunEndsInFrontOfTheTarget) {
  struct TCase {
    int First, Position, Count;
    std::vector<int> Expected;
  };
  const TCase cases[] = {
      // Block 3 onto the lines of 4 and of 3 stays where it is; onto 5 it
      // becomes block 4; onto the empty area below the list, block 5.
      {3, 4, 1, {1, 2, 3, 4, 5}},
      {3, 3, 1, {1, 2, 3, 4, 5}},
      {3, 5, 1, {1, 2, 4, 3, 5}},
      {3, 0, 1, {1, 2, 4, 5, 3}},
      {3, 6, 1, {1, 2, 4, 5, 3}},
      {3, 1, 1, {3, 1, 2, 4, 5}},
      {5, 2, 1, {1, 5, 2, 3, 4}},  // a new last block put in front of the cursor block
      {4, 0, 2, {1, 2, 3, 4, 5}},  // already last
      {2, 5, 2, {1, 4, 2, 3, 5}},
      {4, 1, 2, {4, 5, 1, 2, 3}},
      // A run longer than the blocks it passes: the other side is put aside.
      {1, 0, 4, {5, 1, 2, 3, 4}},
      {2, 1, 4, {2, 3, 4, 5, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.First << "+" << c.Count << " to " << c.Position);
    TTape tape;
    TBlockLooks looks;
    LoadTextTape(tape, looks, 5);
    MoveBlocks(tape, looks, c.First, c.Position, c.Count);
    EXPECT_EQ(Order(tape, looks), c.Expected);
  }
}

TEST(CopyBlocksWithin, CopyGoesInFrontOfTheTarget) {
  struct TCase {
    int Position;
    int Copied;
    std::vector<int> Expected;
  };
  // The run is blocks 2..6 of 8, as a collapsed group would be.
  const TCase cases[] = {
      {4, 0, {1, 2, 3, 4, 5, 6, 7, 8}},  // inside the run
      {6, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
      {8, 5, {1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 8}},
      {2, 5, {1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 7, 8}},  // the run itself moves up
      {7, 5, {1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 7, 8}},
      {1, 5, {2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7, 8}},
      {0, 5, {1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    TTape tape;
    TBlockLooks looks;
    LoadTextTape(tape, looks, 8);
    EXPECT_EQ(CopyBlocksWithin(tape, looks, 2, c.Position, 5), c.Copied);
    EXPECT_EQ(Order(tape, looks), c.Expected);
  }
}

namespace {

// Drops the selected blocks in front of block p the way a selection drag
// within one tape does: each run of selected blocks is gathered into a
// scratch tape (and, when moving, taken out), and the gathered blocks are
// inserted as one run.
void DropSelection(TTape& tape, TBlockLooks& looks, int p, bool copy) {
  TTape scratch;
  TBlockLooks scratchLooks;
  scratch.NewTape();
  int i = 1;
  while (i <= tape.LastBlock) {
    if (!HasFlag(looks, i, bfSelected)) {
      ++i;
      continue;
    }
    const int count = NextUnselected(tape, looks, i) - i;
    InsertBlocksFrom(scratch, scratchLooks, tape, looks, i, count, 0);
    if (copy) {
      i += count;
      continue;
    }
    DeleteBlocks(tape, looks, i, count);
    if (i < p) p -= count;
  }
  if (copy)
    for (TBlockLook& look : scratchLooks) look.Flags &= ~bfSelected;
  InsertBlocksFrom(tape, looks, scratch, scratchLooks, 1, scratch.LastBlock, p);
}

std::vector<int> Selected(const TTape& tape, const TBlockLooks& looks) {
  std::vector<int> selected;
  for (int i = 1; i <= tape.LastBlock; ++i)
    if (HasFlag(looks, i, bfSelected)) selected.push_back(i);
  return selected;
}

}  // namespace

TEST(EditBlocks, SelectionDroppedAsOneRun) {
  for (bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copy" : "move");
    TTape tape;
    TBlockLooks looks;
    LoadTextTape(tape, looks, 9);
    for (int k : {2, 5, 6}) looks[k].Flags |= bfSelected;
    DropSelection(tape, looks, 8, copy);
    if (copy) {
      EXPECT_EQ(Order(tape, looks), (std::vector<int>{
                                        1,
                                        2,
                                        3,
                                        4,
                                        5,
                                        6,
                                        7,
                                        2,
                                        5,
                                        6,
                                        8,
                                        9,
                                    }));
      EXPECT_EQ(Selected(tape, looks), (std::vector<int>{2, 5, 6}));
    } else {
      EXPECT_EQ(Order(tape, looks), (std::vector<int>{1, 3, 4, 7, 2, 5, 6, 8, 9}));
      EXPECT_EQ(Selected(tape, looks), (std::vector<int>{5, 6, 7}));
    }
  }
}

TEST(LineLooks, LineSpanAndNextUnselected) {
  TTape tape;
  TBlockLooks looks;
  // 1 group, 2 text, 3 group end, 4 loop, 5 pause, 6 loop end, 7 group (no end), 8 pause
  ASSERT_EQ(LoadBytes(tape, TapeBuilder()
                                .Group("g")
                                .Text("t")
                                .GroupEnd()
                                .Loop(2)
                                .Pause(1)
                                .LoopEnd()
                                .Group("open")
                                .Pause(2)
                                .File()),
            0);
  ASSERT_EQ(tape.LastBlock, 8);
  EXPECT_EQ(LineSpan(tape, looks, 1), 1);  // no looks yet: nothing collapsed
  looks.resize(size_t(tape.LastBlock) + 1);
  looks[1].Flags |= bfCollapsed;
  looks[4].Flags |= bfCollapsed;
  looks[7].Flags |= bfCollapsed;
  EXPECT_EQ(LineSpan(tape, looks, 1), 3);
  EXPECT_EQ(LineSpan(tape, looks, 4), 3);
  EXPECT_EQ(LineSpan(tape, looks, 7), tape.LastBlock - 7 + 1);

  EXPECT_EQ(NextUnselected(tape, looks, 2), 2);
  looks[1].Flags |= bfSelected;  // a collapsed line counts as selected by its first block
  looks[4].Flags |= bfSelected;
  EXPECT_EQ(NextUnselected(tape, looks, 1), 7);
  looks[7].Flags |= bfSelected;
  EXPECT_EQ(NextUnselected(tape, looks, 1), tape.LastBlock + 1);
}

TEST(LineLooks, AnEditThatFailsChangesNeitherTapeNorLooks) {
  TTape tape;
  TBlockLooks looks;
  LoadTextTape(tape, looks, 3);
  tape.ImageLimit = int64_t(tape.Image.size()) + 2;
  const TTape before = tape;
  const TBlockLooks looksBefore = looks;
  EXPECT_THROW(CopyBlocksWithin(tape, looks, 3, 1, 1), ETapeTooLarge);
  EXPECT_THROW(InsertBlocksFrom(tape, looks, before, looksBefore, 1, 3, 0), ETapeTooLarge);
  EXPECT_EQ(tape.Image, before.Image);
  EXPECT_EQ(looks, looksBefore);
  EXPECT_EQ(Order(tape, looks), (std::vector<int>{1, 2, 3}));
}
