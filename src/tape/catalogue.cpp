#include "tape/catalogue.h"

#include "tape/auxproc.h"

int GeneralizedBitsPerSymbol(uint8_t asd) {
  const int symbols = asd == 0 ? 256 : asd;
  if (symbols <= 2) return 1;  // an alphabet of one symbol still takes a bit
  int bits = 0;
  while ((1 << bits) < symbols) ++bits;
  return bits;
}

TGeneralizedData LocateGeneralizedStream(const uint8_t* body) {
  // All counts are unsigned and the sums are kept in 64 bits: hostile fields
  // (TOTP or TOTD near 2^32) must not wrap around into a plausible position.
  const uint64_t totp = GetU32(body + 6);
  const uint64_t npp = body[10];
  const uint64_t asp = body[11] == 0 ? 256 : body[11];
  const uint64_t totd = GetU32(body + 12);
  const uint64_t npd = body[16];
  const uint64_t asd = body[17] == 0 ? 256 : body[17];
  TGeneralizedData located;
  uint64_t position = 18;
  if (totp > 0) position += asp * (2 * npp + 1) + 3 * totp;
  if (totd > 0) {
    position += asd * (2 * npd + 1);
    located.BitsPerSymbol = GeneralizedBitsPerSymbol(body[17]);
    located.DataBits = static_cast<int64_t>(totd * located.BitsPerSymbol);
  }
  located.DataOffset = static_cast<int64_t>(position);
  return located;
}

std::optional<int64_t> BodyLength(uint8_t id, const uint8_t* body, int64_t avail) {
  // Each case: how many body bytes the count fields need, and the length.
  auto need = [avail](int64_t bytes) { return avail >= bytes; };
  switch (id) {
    case idStandardSpeed: return need(4) ? std::optional<int64_t>(GetU16(body + 2) + 4) : std::nullopt;
    case idTurboSpeed: return need(18) ? std::optional<int64_t>(GetU24(body + 15) + 18) : std::nullopt;
    case idPureTone: return 4;
    case idPulseSequence: return need(1) ? std::optional<int64_t>(2 * body[0] + 1) : std::nullopt;
    case idPureData: return need(10) ? std::optional<int64_t>(GetU24(body + 7) + 10) : std::nullopt;
    case idDirectRecording: return need(8) ? std::optional<int64_t>(GetU24(body + 5) + 8) : std::nullopt;
    case idGeneralizedData:
      return need(18) ? std::optional<int64_t>(int64_t(GetU32(body)) + 4) : std::nullopt;
    case idPause: return 2;
    case idGroupStart: return need(1) ? std::optional<int64_t>(body[0] + 1) : std::nullopt;
    case idGroupEnd: return 0;
    case idJump: return 2;
    case idLoopStart: return 2;
    case idLoopEnd: return 0;
    case idCallSequence: return need(2) ? std::optional<int64_t>(2 * GetU16(body) + 2) : std::nullopt;
    case idReturn: return 0;
    case idSelectBlock: return need(3) ? std::optional<int64_t>(GetU16(body) + 2) : std::nullopt;
    case idStop48K: return 4;
    case idTextDescription: return need(1) ? std::optional<int64_t>(body[0] + 1) : std::nullopt;
    case idMessage: return need(2) ? std::optional<int64_t>(body[1] + 2) : std::nullopt;
    case idArchiveInfo: return need(3) ? std::optional<int64_t>(GetU16(body) + 2) : std::nullopt;
    case idHardwareType: return need(1) ? std::optional<int64_t>(3 * body[0] + 1) : std::nullopt;
    case idEmulationInfo: return 8;
    case idCustomInfo:
      return need(20) ? std::optional<int64_t>(int64_t(GetU32(body + 16)) + 20) : std::nullopt;
    case idSnapshot: return need(4) ? std::optional<int64_t>(GetU24(body + 1) + 4) : std::nullopt;
    case idGlue: return 9;
    default: return need(4) ? std::optional<int64_t>(int64_t(GetU32(body)) + 4) : std::nullopt;
  }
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
