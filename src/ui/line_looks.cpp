/*
 * Maps list lines to runs of blocks and applies each edit to the tape and to its looks alike.
 * Looks are indexed by block number, with entry 0 in front of block 1, so the same numbers serve
 * both.
 */
#include "ui/line_looks.h"

#include <algorithm>

#include "tape/catalogue.h"

int LineSpan(const TTape& tape, const TBlockLooks& looks, int i) {
  if (!HasFlag(looks, i, bfCollapsed)) return 1;
  const uint8_t end = tape.BlockId(i) == idGroupStart ? idGroupEnd : idLoopEnd;
  // The first matching end closes the run: a collapsed group from block 3 with its end at block 6
  // spans 4 blocks.
  for (int k = i; k <= tape.LastBlock; ++k)
    if (tape.BlockId(k) == end) return k - i + 1;
  return tape.LastBlock - i + 1;
}

int NextUnselected(const TTape& tape, const TBlockLooks& looks, int i) {
  while (i <= tape.LastBlock && HasFlag(looks, i, bfSelected)) i += LineSpan(tape, looks, i);
  return i;
}

void DeleteBlocks(TTape& tape, TBlockLooks& looks, int first, int count) {
  if (count <= 0) return;
  CoverBlocks(looks, tape.LastBlock);
  tape.DeleteBlocks(first, count);
  looks.erase(looks.begin() + first, looks.begin() + first + count);
}

void MoveBlocks(TTape& tape, TBlockLooks& looks, int first, int p, int count) {
  if (count <= 0) return;
  CoverBlocks(looks, tape.LastBlock);
  const int end = first + count;
  // A target of 0 or less, or past the last block, means the end of the tape.
  if (p <= 0 || p > tape.LastBlock) p = tape.LastBlock + 1;
  // A target inside the run or at either edge of it would change nothing.
  if (p >= first && p <= end) return;
  tape.MoveBlocks(first, p, count);
  // The run and the blocks between it and p change places.
  if (p < first)
    std::rotate(looks.begin() + p, looks.begin() + first, looks.begin() + end);
  else
    std::rotate(looks.begin() + first, looks.begin() + end, looks.begin() + p);
}

int CopyBlocksWithin(TTape& tape, TBlockLooks& looks, int first, int p, int count) {
  // A run cannot be copied into its own middle; both edges are allowed.
  if (first < p && p < first + count) return 0;
  return InsertBlocksFrom(tape, looks, tape, looks, first, count, p);
}

int InsertBlocksFrom(TTape& tape, TBlockLooks& looks, const TTape& source, const TBlockLooks& sourceLooks,
                     int first, int count, int p) {
  if (count <= 0) return 0;
  // Worked out before the insertion, which changes LastBlock.
  const int at = p <= 0 || p > tape.LastBlock ? tape.LastBlock + 1 : p;
  // The copies' looks and the room for them come before the tape changes, so
  // that nothing can fail after it did.
  TBlockLooks copies;
  copies.reserve(static_cast<size_t>(count));
  for (int k = first; k < first + count; ++k) copies.push_back(TBlockLook{FlagsOf(sourceLooks, k), 0, {}});
  CoverBlocks(looks, tape.LastBlock);
  looks.reserve(looks.size() + copies.size());
  tape.InsertBlocksFrom(source, first, count, p);
  looks.insert(looks.begin() + at, std::make_move_iterator(copies.begin()),
               std::make_move_iterator(copies.end()));
  return count;
}
