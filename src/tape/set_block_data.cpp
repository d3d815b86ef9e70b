// Writing edited data back into a data block and keeping its length fields in
// step with it.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/tapes.h"

namespace {

// Body bytes in front of the data whose fields this file rewrites; 0 for the
// IDs whose data it cannot write.
int64_t FieldBytes(uint8_t id) {
  switch (id) {
    case idStandardSpeed: return StandardSpeedLayout::Data;
    case idTurboSpeed: return TurboSpeedLayout::Data;
    case idPureData: return PureDataLayout::Data;
    case idGeneralizedData: return GeneralizedLayout::Tables;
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

  // The fields lie in front of the data, inside the block (checked above).
  auto fields = [this, i] { return TBlockFieldWriter({Body(i), static_cast<size_t>(Blocks[i].Length - 1)}); };
  const uint32_t length = static_cast<uint32_t>(n);
  switch (id) {
    case idStandardSpeed: fields().Set(StandardSpeedLayout::DataLength, length); break;
    case idTurboSpeed:
      fields().Set(TurboSpeedLayout::UsedBits, uint32_t(usedBits));
      fields().Set(TurboSpeedLayout::DataLength, length);
      break;
    case idPureData:
      fields().Set(PureDataLayout::UsedBits, uint32_t(usedBits));
      fields().Set(PureDataLayout::DataLength, length);
      break;
    case idGeneralizedData: {
      using namespace GeneralizedLayout;
      const TBlockFields f(*this, i);
      if (n > 0) {
        const int64_t validBits = usedBits == 8 ? 8 * n : 8 * (n - 1) + usedBits;
        fields().Set(RestLength, static_cast<uint32_t>(f.Get(RestLength) + (n - old)));
        fields().Set(Totd, static_cast<uint32_t>(validBits / where.BitsPerSymbol));
      } else if (old > 0) {
        // No data left: the data symbol table that read it goes as well.
        const int64_t symbols = f.Get(Asd) == 0 ? 256 : f.Get(Asd);
        const int64_t table = symbols * SymbolSize(f.Get(Npd));
        ResizeBlock(i, where.DataOffset - table, -table);
        TBlockFieldWriter w = fields();
        w.Set(Totd, 0);
        w.Set(Npd, 0);
        w.Set(Asd, 0);
        w.Set(RestLength, static_cast<uint32_t>(Blocks[i].Length - 1 - RestLength.End()));
      }
      break;
    }
    default: break;
  }
}
