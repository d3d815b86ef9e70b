#include "tape/catalogue.h"

#include "tape/block_fields.h"

int GeneralizedBitsPerSymbol(uint8_t asd) {
  const int symbols = asd == 0 ? 256 : asd;
  if (symbols <= 2) return 1;  // an alphabet of one symbol still takes a bit
  int bits = 0;
  while ((1 << bits) < symbols) ++bits;
  return bits;
}

TGeneralizedData LocateGeneralizedStream(const uint8_t* body) {
  using namespace GeneralizedLayout;
  // All counts are unsigned and the sums are kept in 64 bits: hostile fields
  // (TOTP or TOTD near 2^32) must not wrap around into a plausible position.
  const TBlockFields f(std::span<const uint8_t>(body, Tables));
  const uint64_t totp = f.Get(Totp);
  const uint64_t npp = f.Get(Npp);
  const uint64_t asp = f.Get(Asp) == 0 ? 256 : f.Get(Asp);
  const uint64_t totd = f.Get(Totd);
  const uint64_t npd = f.Get(Npd);
  const uint64_t asd = f.Get(Asd) == 0 ? 256 : f.Get(Asd);
  TGeneralizedData located;
  uint64_t position = Tables;
  if (totp > 0) position += asp * SymbolSize(npp) + StreamEntrySize * totp;
  if (totd > 0) {
    position += asd * SymbolSize(npd);
    located.BitsPerSymbol = GeneralizedBitsPerSymbol(uint8_t(f.Get(Asd)));
    located.DataBits = static_cast<int64_t>(totd * located.BitsPerSymbol);
  }
  located.DataOffset = static_cast<int64_t>(position);
  return located;
}

std::optional<int64_t> BodyLength(uint8_t id, const uint8_t* body, int64_t avail) {
  const TLengthRule rule = LengthRule(id);
  if (avail < rule.Need) return std::nullopt;
  const TBlockFields f(std::span<const uint8_t>(body, static_cast<size_t>(rule.Need)));
  return int64_t(f.Get(rule.Count)) * rule.Multiplier + rule.Plus;
}

bool IsDataBlock(uint8_t id) {
  switch (id) {
    case idStandardSpeed:
    case idTurboSpeed:
    case idPureData:
    case idC64RomData:
    case idC64TurboData:
    case idGeneralizedData: return true;
    default: return false;
  }
}
