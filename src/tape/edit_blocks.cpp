// Deleting, moving and copying runs of blocks. Each edit moves the image's
// bytes once and renumbers the table once, whatever the number of blocks in
// the run, so that dragging a large selection stays quick on a big tape.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "tape/growth.h"
#include "tape/tapes.h"

namespace {

// Position in Image of the place in front of block i; LastBlock + 1 is the end.
int64_t PlaceOf(const TTape& tape, int i) {
  return i > tape.LastBlock ? static_cast<int64_t>(tape.Image.size()) : tape.Blocks[i].Offset;
}

// Gives blocks first .. last the offsets that follow from their order.
void Renumber(TTape& tape, int first, int last) {
  int64_t offset = int64_t(tape.Blocks[first - 1].Offset) + tape.Blocks[first - 1].Length;
  for (int k = first; k <= last; ++k) {
    tape.Blocks[k].Offset = static_cast<int32_t>(offset);
    offset += tape.Blocks[k].Length;
  }
}

}  // namespace

void TTape::DeleteBlocks(int first, int count) {
  if (count <= 0) return;
  const int64_t from = Blocks[first].Offset;
  const int64_t bytes = PlaceOf(*this, first + count) - from;
  Image.erase(Image.begin() + from, Image.begin() + from + bytes);
  Blocks.erase(Blocks.begin() + first, Blocks.begin() + first + count);
  LastBlock -= count;
  for (int k = first; k <= LastBlock; ++k) Blocks[k].Offset -= static_cast<int32_t>(bytes);
}

void TTape::MoveBlocks(int first, int p, int count) {
  if (count <= 0) return;
  const int end = first + count;  // the block after the run
  if (p <= 0 || p > LastBlock) p = LastBlock + 1;
  if (p >= first && p <= end) return;  // the run would stay where it is

  // Moving the run is swapping it with the blocks between it and p: the bytes
  // [lo, mid) and [mid, hi) change places, and so do their entries.
  const int lo = std::min(first, p), mid = p < first ? first : end, hi = std::max(end, p);
  const int64_t loAt = PlaceOf(*this, lo), midAt = PlaceOf(*this, mid), hiAt = PlaceOf(*this, hi);
  uint8_t* image = Image.data();
  // Only the smaller side is put aside; the larger one slides over in place.
  // Putting it aside is the one step that can fail, and it comes first.
  if (midAt - loAt <= hiAt - midAt) {
    const std::vector<uint8_t> saved(image + loAt, image + midAt);
    std::memmove(image + loAt, image + midAt, static_cast<size_t>(hiAt - midAt));
    std::memcpy(image + hiAt - saved.size(), saved.data(), saved.size());
  } else {
    const std::vector<uint8_t> saved(image + midAt, image + hiAt);
    std::memmove(image + loAt + saved.size(), image + loAt, static_cast<size_t>(midAt - loAt));
    std::memcpy(image + loAt, saved.data(), saved.size());
  }
  std::rotate(Blocks.begin() + lo, Blocks.begin() + mid, Blocks.begin() + hi);
  Renumber(*this, lo, hi - 1);
}

int TTape::CopyBlocksWithin(int first, int p, int count) {
  if (first < p && p < first + count) return 0;
  return InsertBlocksFrom(*this, first, count, p);
}

int TTape::InsertBlocksFrom(const TTape& source, int first, int count, int p) {
  if (count <= 0) return 0;
  const int64_t from = source.Blocks[first].Offset;
  const int64_t to = PlaceOf(source, first + count);
  const int64_t bytes = to - from;
  const int at = p <= 0 || p > LastBlock ? LastBlock + 1 : p;
  const int64_t position = PlaceOf(*this, at);

  // Everything that can fail comes before the first change.
  CheckGrowth(*this, bytes);
  std::vector<TBlockEntry> copies;
  copies.reserve(static_cast<size_t>(count));
  for (int k = first; k < first + count; ++k) {
    const TBlockEntry& entry = source.Blocks[k];
    copies.push_back(TBlockEntry{static_cast<int32_t>(position + entry.Offset - from), entry.Length});
  }
  ReserveEntries(*this, count);
  Image.insert(Image.begin() + position, static_cast<size_t>(bytes), uint8_t{0});

  if (&source == this) {
    // The run's bytes in front of the room stayed where they were; those at
    // or after it moved up with the rest of the image.
    const int64_t before = std::clamp<int64_t>(position - from, 0, bytes);
    std::memcpy(Image.data() + position, Image.data() + from, static_cast<size_t>(before));
    std::memcpy(Image.data() + position + before, Image.data() + from + before + bytes,
                static_cast<size_t>(bytes - before));
  } else {
    std::memcpy(Image.data() + position, source.Image.data() + from, static_cast<size_t>(bytes));
  }
  for (int k = at; k <= LastBlock; ++k) Blocks[k].Offset += static_cast<int32_t>(bytes);
  Blocks.insert(Blocks.begin() + at, std::make_move_iterator(copies.begin()),
                std::make_move_iterator(copies.end()));
  LastBlock += count;
  return count;
}
