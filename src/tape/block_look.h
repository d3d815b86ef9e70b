// How the line of one block looks in a tape window: its compare mark, the
// collapse and selection marks, the group checksum flag, its colour and its
// size text. The tape itself holds none of it: a tape window keeps one
// record per block beside its tape (TBlockLooks), the description pass and
// the comparisons fill it, and the window's editing keeps it in step with
// the blocks (ui/line_looks.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Compare marks (the low two bits of TBlockLook::Flags) and the flag bits.
enum : uint32_t {
  cmNone = 0,
  cmMatch = 1,
  cmDiffer = 2,
  cmSkipped = 3,
  cmMask = 3,
  bfCollapsed = 4,
  bfSelected = 8,
  bfGroupChecksum = 16,
};

struct TBlockLook {
  uint32_t Flags = 0;    // compare mark and bf... bits
  uint32_t Color = 0;    // line colour, 0xRRGGBB
  std::string SizeText;  // at most 10 characters, shown right-aligned

  bool operator==(const TBlockLook&) const = default;
};

// The looks of a tape's lines, indexed by block number like TTape::Blocks
// (entry 0 stands for the header and is never shown). A vector shorter than
// the tape stands for blocks that look as a default TBlockLook: a block
// appended since the last description pass, say.
using TBlockLooks = std::vector<TBlockLook>;

// The flags of block i; 0 when looks does not reach i.
inline uint32_t FlagsOf(const TBlockLooks& looks, int i) {
  return i >= 0 && static_cast<size_t>(i) < looks.size() ? looks[static_cast<size_t>(i)].Flags : 0;
}
// True when block i carries flag (one bit).
inline bool HasFlag(const TBlockLooks& looks, int i, uint32_t flag) {
  return (FlagsOf(looks, i) & flag) != 0;
}
// Makes looks reach block lastBlock; the new entries look as default.
inline void CoverBlocks(TBlockLooks& looks, int lastBlock) {
  if (looks.size() < static_cast<size_t>(lastBlock) + 1) looks.resize(static_cast<size_t>(lastBlock) + 1);
}
