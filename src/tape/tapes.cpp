#include "tape/tapes.h"

#include <algorithm>
#include <cstring>

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/growth.h"

void TTape::NewTape() {
  LastBlock = 0;
  Image.assign(TzxHeader, TzxHeader + TzxHeaderSize);
  Image[9] = 0;
  Blocks.assign(1, TBlockEntry{0, TzxHeaderSize});
  LoadedMinor = -1;
}

TDataLocation TTape::LocateGeneralizedData(int64_t body) const {
  TDataLocation where;
  if (body + GeneralizedLayout::Tables > static_cast<int64_t>(Image.size())) {
    where.DataOffset = static_cast<int64_t>(Image.size());
    return where;
  }
  const TGeneralizedData stream = LocateGeneralizedStream(Image.data() + body);
  where.DataOffset = body + stream.DataOffset;
  where.WholeBytes = stream.DataBits / 8;
  where.LastBits = static_cast<int>(stream.DataBits % 8);
  where.BitsPerSymbol = stream.BitsPerSymbol;
  return where;
}

TDataLocation TTape::LocateData(int i) const {
  // Fields are read through the block's own bounds: a byte the block does not
  // hold reads as 0 rather than as a byte of the next block.
  const TBlockFields f(*this, i);
  const int64_t body = BodyOffset(i);
  const int64_t blockEnd = int64_t(Blocks[i].Offset) + Blocks[i].Length;
  TDataLocation where;
  const uint8_t id = BlockId(i);
  if (id == idGeneralizedData) {
    uint8_t fixed[GeneralizedLayout::Tables];
    for (int k = 0; k < GeneralizedLayout::Tables; ++k) fixed[k] = f.Byte(k);
    const TGeneralizedData stream = LocateGeneralizedStream(fixed);
    where.DataOffset = body + stream.DataOffset;
    where.WholeBytes = stream.DataBits / 8;
    where.LastBits = static_cast<int>(stream.DataBits % 8);
    where.BitsPerSymbol = stream.BitsPerSymbol;
  } else {
    const std::optional<TDataLayout> layout = DataLayout(id);
    if (!layout) return TDataLocation{blockEnd, 0, 0, 1};
    where.DataOffset = body + layout->Data;
    const int64_t length = f.Get(layout->DataLength);
    // A used-bits value above 8 cannot describe a byte; it counts as whole.
    const int usedBits = layout->UsedBits.Size == 0 ? 8 : std::min<int>(f.Get(layout->UsedBits), 8);
    if (usedBits == 8 || length == 0) {
      where.WholeBytes = length;
      where.LastBits = 0;
    } else {
      where.WholeBytes = length - 1;
      where.LastBits = usedBits;
    }
  }
  // Whatever the fields claim, the located data ends with the block.
  if (where.DataOffset > blockEnd) where.DataOffset = blockEnd;
  const int64_t available = blockEnd - where.DataOffset;
  if (where.StoredBytes() > available) {
    where.WholeBytes = available;
    where.LastBits = 0;
  }
  return where;
}

void TTape::ResizeBlock(int i, int64_t position, int64_t delta) {
  if (delta == 0) return;
  if (delta > 0) {
    CheckGrowth(*this, delta);
    // Either grows the image or, failing, leaves it as it was.
    Image.insert(Image.begin() + position, static_cast<size_t>(delta), uint8_t{0});
  } else {
    Image.erase(Image.begin() + position, Image.begin() + position - delta);
  }
  Blocks[i].Length += static_cast<int32_t>(delta);
  for (int k = i + 1; k <= LastBlock; ++k) Blocks[k].Offset += static_cast<int32_t>(delta);
}
