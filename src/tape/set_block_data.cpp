// Writing edited data back into a data block and keeping its length fields in
// step with it.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/tapes.h"

namespace {

// Generalized data body offsets.
constexpr int64_t gdLength = 0, gdTotd = 12, gdNpd = 16, gdAsd = 17;

// Body bytes in front of the data whose fields this file rewrites; 0 for the
// IDs whose data it cannot write.
int64_t FieldBytes(uint8_t id) {
  switch (id) {
    case idStandardSpeed: return 4;
    case idTurboSpeed: return 18;
    case idPureData: return 10;
    case idGeneralizedData: return 18;
    default: return 0;
  }
}

}  // namespace

void TTape::SetBlockData(int i, std::span<const uint8_t> data, int usedBits) {
  const uint8_t id = BlockId(i);
  // The length fields are written in place, so they must lie inside the block.
  if (FieldBytes(id) == 0 || Blocks[i].Length < 1 + FieldBytes(id))
    throw std::invalid_argument("SetBlockData on a block without room for its data fields");
  const TDataLocation where = LocateData(i);
  const int64_t n = static_cast<int64_t>(data.size());
  const int64_t old = where.StoredBytes();
  // Symbols need a data symbol table to be read by; a block without one has
  // no symbol size to count new data in.
  if (id == idGeneralizedData && n > 0 && where.BitsPerSymbol == 0)
    throw std::invalid_argument("Generalized data block without a data symbol table");

  // The only step that can fail; nothing has changed before it.
  ResizeBlock(i, where.DataOffset, n - old);
  if (n > 0) std::memcpy(Image.data() + where.DataOffset, data.data(), data.size());

  uint8_t* body = Body(i);
  switch (id) {
    case idStandardSpeed: PutU16(body + 2, static_cast<uint32_t>(n)); break;
    case idTurboSpeed:
      body[12] = static_cast<uint8_t>(usedBits);
      PutU24(body + 15, static_cast<uint32_t>(n));
      break;
    case idPureData:
      body[4] = static_cast<uint8_t>(usedBits);
      PutU24(body + 7, static_cast<uint32_t>(n));
      break;
    case idGeneralizedData:
      if (n > 0) {
        PutU32(body + gdLength, static_cast<uint32_t>(GetU32(body + gdLength) + (n - old)));
        const int64_t validBits = usedBits == 8 ? 8 * n : 8 * (n - 1) + usedBits;
        PutU32(body + gdTotd, static_cast<uint32_t>(validBits / where.BitsPerSymbol));
      } else if (old > 0) {
        // No data left: the data symbol table that read it goes as well.
        const int64_t symbols = body[gdAsd] == 0 ? 256 : body[gdAsd];
        const int64_t table = symbols * (2 * body[gdNpd] + 1);
        ResizeBlock(i, where.DataOffset - table, -table);
        body = Body(i);
        PutU32(body + gdTotd, 0);
        body[gdNpd] = 0;
        body[gdAsd] = 0;
        PutU32(body + gdLength, static_cast<uint32_t>(Blocks[i].Length - 1 - 4));
      }
      break;
    default: break;
  }
}
