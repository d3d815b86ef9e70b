/*
 * Inserts a run of blocks, from another tape or this one, in front of block p or at the end: bytes
 * first, then later offsets, then entries.
 */
#include <vector>

#include "tape/tapes.h"

int TTape::InsertBlocksFrom(const TTape& source, int first, int count, int p) {
  if (count <= 0) return 0;
  const int64_t from = source.Blocks[first].Offset;
  const int64_t to = source.Blocks[first + count - 1].Offset + source.Blocks[first + count - 1].Length;
  const int at = p <= 0 || p > LastBlock ? LastBlock + 1 : p;
  const int64_t position = at > LastBlock ? static_cast<int64_t>(Image.size()) : Blocks[at].Offset;
  // The new entries are built before anything moves, since source may be this tape and its offsets
  // change below. A block at 150 in a run from 100, inserted at 400, gets 450.
  std::vector<TBlockEntry> copies;
  copies.reserve(count);
  for (int k = 0; k < count; ++k) {
    const TBlockEntry& entry = source.Blocks[first + k];
    copies.push_back(
        TBlockEntry{static_cast<int32_t>(position + entry.Offset - from), entry.Length, entry.Flags, 0, {}});
  }
  if (&source == this) {
    // The run is read before the image moves under it.
    const std::vector<uint8_t> run(Image.begin() + from, Image.begin() + to);
    Image.insert(Image.begin() + position, run.begin(), run.end());
  } else {
    Image.insert(Image.begin() + position, source.Image.begin() + from, source.Image.begin() + to);
  }
  const int64_t added = to - from;
  for (int k = at; k <= LastBlock; ++k) Blocks[k].Offset += static_cast<int32_t>(added);
  Blocks.insert(Blocks.begin() + at, copies.begin(), copies.end());
  LastBlock += count;
  return count;
}
