// Bounded reading of a block's fields. A block's own count fields can claim
// more than the block holds (a damaged file, or a block shortened by an edit),
// so readers of descriptions and records go through this view: a field that
// lies wholly or partly beyond the block reads its missing bytes as 0, and a
// text or byte range is cut at the block's end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "tape/block_layout.h"
#include "tape/tapes.h"

class TBlockFields {
 public:
  // The body (the bytes after the ID) of block i of tape.
  TBlockFields(const TTape& tape, int i) {
    const int64_t body = tape.BodyOffset(i);
    const int64_t imageEnd = static_cast<int64_t>(tape.Image.size());
    const int64_t end = std::min<int64_t>(imageEnd, int64_t(tape.Blocks[i].Offset) + tape.Blocks[i].Length);
    Body = tape.Image.data() + std::min(body, imageEnd);
    Size = std::max<int64_t>(0, end - body);
  }
  // Any byte range taken as a body.
  explicit TBlockFields(std::span<const uint8_t> body) : Body(body.data()), Size(int64_t(body.size())) {}

  // Number of body bytes that exist.
  int64_t Available() const { return Size; }
  // True when the count bytes at body offset at all exist.
  bool Has(int64_t at, int64_t count) const {
    return at >= 0 && count >= 0 && at <= Size && count <= Size - at;
  }

  uint8_t Byte(int64_t at) const { return at >= 0 && at < Size ? Body[at] : 0; }
  uint16_t Word(int64_t at) const { return uint16_t(Byte(at) | (Byte(at + 1) << 8)); }
  uint32_t U24(int64_t at) const { return Word(at) | (uint32_t(Byte(at + 2)) << 16); }
  uint32_t DWord(int64_t at) const { return U24(at) | (uint32_t(Byte(at + 3)) << 24); }
  // The named field (block_layout.h); a field of Size 0 reads as 0.
  uint32_t Get(TField field) const {
    uint32_t value = 0;
    for (int k = field.Size - 1; k >= 0; --k) value = (value << 8) | Byte(field.At + k);
    return value;
  }
  // The field at offset base + field.At, for fields within a repeated entry.
  uint32_t Get(int64_t base, TField field) const { return Get(TField{base + field.At, field.Size}); }

  // Up to count bytes from body offset at, cut at the end of the body.
  std::span<const uint8_t> Bytes(int64_t at, int64_t count) const {
    if (at < 0 || at >= Size || count <= 0) return {};
    return {Body + at, static_cast<size_t>(std::min(count, Size - at))};
  }
  // The same bytes as a string, byte for byte.
  std::string Text(int64_t at, int64_t count) const {
    const std::span<const uint8_t> bytes = Bytes(at, count);
    return std::string(bytes.begin(), bytes.end());
  }

 private:
  const uint8_t* Body = nullptr;
  int64_t Size = 0;
};

// Writing the fields of a body held in a byte range (a body being built, or a
// block's body in the tape image). Bytes beyond the range are not written.
class TBlockFieldWriter {
 public:
  explicit TBlockFieldWriter(std::span<uint8_t> body) : Body(body) {}

  // Stores the low Size bytes of value little-endian at the field.
  void Set(TField field, uint32_t value) {
    for (int k = 0; k < field.Size; ++k, value >>= 8)
      if (field.At + k >= 0 && field.At + k < int64_t(Body.size()))
        Body[size_t(field.At + k)] = uint8_t(value);
  }
  void Set(int64_t base, TField field, uint32_t value) { Set(TField{base + field.At, field.Size}, value); }

 private:
  std::span<uint8_t> Body;
};
