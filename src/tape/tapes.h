// The in-memory tape: the whole TZX file in one byte array (`Image`, header
// included) and a table of where each block starts and how long it is
// (`Blocks`). Fields are read and written in place at their TZX offsets, so a
// tape loaded and written back unchanged is the same file byte for byte.
//
// Invariants kept by every operation that changes a tape:
//   Blocks.size() == LastBlock + 1; Blocks[0] is the 10-byte header;
//   Blocks[i].Offset == Blocks[i-1].Offset + Blocks[i-1].Length and Image ends
//   exactly at the end of block LastBlock; the ID of block i is
//   Image[Blocks[i].Offset].
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// Where a block lies in Image. How its line looks in a tape window is the
// window's (tape/block_look.h).
struct TBlockEntry {
  int32_t Offset = 0;  // position in Image of the ID byte
  int32_t Length = 0;  // bytes of the block, ID included
};

// Where a data block's data lies in Image.
struct TDataLocation {
  int64_t DataOffset = 0;  // position in Image of the first data byte
  int64_t WholeBytes = 0;  // complete data bytes
  int LastBits = 0;        // valid bits of a partial last byte; 0 = none
  int BitsPerSymbol = 1;   // 1 for all but Generalized data

  // Bytes stored: the whole bytes, plus the partial last byte.
  int64_t StoredBytes() const { return WholeBytes + (LastBits > 0 ? 1 : 0); }
};

// Offsets in the block table are 32-bit: no tape image grows beyond this.
inline constexpr int64_t MaxImageSize = std::numeric_limits<int32_t>::max();

// The template of the "Custom info POKEs" block (its ID is 0x35, shared with
// the Decode info template).
inline constexpr int tplPokes = 0x135;

// A value: copied for a snapshot, returned from loading, moved around. What
// renders it (signal/render_session.h) only reads it.
class TTape {
 public:
  int32_t LastBlock = 0;
  std::vector<uint8_t> Image;
  std::vector<TBlockEntry> Blocks;
  int32_t LoadedMinor = -1;  // minor version last read or saved; -1 new or TAP
  // The largest Image this tape may hold: loading a larger file and growing
  // beyond it are refused. Tests lower it to reach the limit with small tapes.
  int64_t ImageLimit = MaxImageSize;

  // Makes the tape empty: a TZX 1.00 header and no blocks; LoadedMinor -1.
  void NewTape();

  // The ID byte of block i.
  uint8_t BlockId(int i) const { return Image[Blocks[i].Offset]; }
  // Position in Image of block i's body (the byte after the ID).
  int64_t BodyOffset(int i) const { return Blocks[i].Offset + 1; }
  // Pointer to block i's body.
  const uint8_t* Body(int i) const { return Image.data() + Blocks[i].Offset + 1; }
  uint8_t* Body(int i) { return Image.data() + Blocks[i].Offset + 1; }

  // Where the data of data block i (ID 0x10, 0x11, 0x14, 0x16, 0x17, 0x19)
  // lies. Fields or data that would lie beyond the block itself (a hostile or
  // damaged block) are cut at the block's end, so the result never reaches
  // into the next block or past Image.
  TDataLocation LocateData(int i) const;
  // The data stream of the Generalized data block whose body starts at
  // position body in Image; DataOffset is a position in Image.
  TDataLocation LocateGeneralizedData(int64_t body) const;

  // Inserts delta bytes (delta > 0; they are zero) or removes -delta bytes
  // (delta < 0) at the absolute position inside block i, and moves the later
  // blocks. The caller keeps the block's length fields. Throws ETapeTooLarge
  // past ImageLimit; a failure changes nothing.
  void ResizeBlock(int i, int64_t position, int64_t delta);

  // ---- Editing primitives. A position p means the place in front of block
  // p; p = 0 means after the last block. A tape window edits through
  // ui/line_looks.h, which keeps its lines' looks in step. Every primitive that grows the image throws
  // ETapeTooLarge when the image would pass ImageLimit, and a failure (std::bad_alloc included) leaves Image
  // and Blocks exactly as they were.

  // Appends a block made from the template of templateId (a block ID of the
  // template table, or tplPokes) with n data bytes where the template has
  // data (0x14, 0x18). Returns the position in Image of the new body. Throws
  // std::invalid_argument for an ID without a template or an n its length
  // field cannot hold.
  int64_t AddBlock(int templateId, int64_t n = 0);
  // Removes blocks first .. first + count - 1.
  void DeleteBlocks(int first, int count);
  // Moves the run of count blocks starting at first to position p. Nothing
  // happens when the run would not move (first <= p <= first + count, or p
  // = 0 with the run already last).
  void MoveBlocks(int first, int p, int count);
  // Inserts a copy of the run at position p; nothing happens (returns 0) when
  // p lies strictly inside the run. Returns the number of blocks copied.
  int CopyBlocksWithin(int first, int p, int count);
  // Inserts a copy of source's blocks first .. first + count - 1 at position
  // p of this tape. source may be this tape. Returns count.
  int InsertBlocksFrom(const TTape& source, int first, int count, int p);
  // Replaces the data of data block i (0x10, 0x11, 0x14, 0x19) by data,
  // whose last byte holds usedBits valid bits (8 = whole byte), and fixes the
  // block's length fields; data that leaves a Generalized block empty takes
  // its data symbol table away too. The caller has checked that the block
  // kind can hold the data; std::invalid_argument for other IDs, a block too
  // short for its fields, or data for a Generalized block with no symbols.
  void SetBlockData(int i, std::span<const uint8_t> data, int usedBits);
};

static_assert(std::is_copy_constructible_v<TTape> && std::is_copy_assignable_v<TTape>);
static_assert(std::is_nothrow_move_constructible_v<TTape> && std::is_nothrow_move_assignable_v<TTape>);
