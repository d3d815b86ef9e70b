/*
 * Turns a sound-carrying block's fields into views cut to what the block stores: a run of bits, or
 * the tables and streams of a Generalized data block. The data pointers lead into the tape's
 * Image, so it must stay in place while they are used.
 */
#include "tape/block_signal.h"

#include <bit>

#include "tape/auxproc.h"
#include "tape/catalogue.h"

int64_t TBlockBits::Ones() const {
  int64_t ones = 0;
  const int64_t whole = Count / 8;
  // With Count 19, two bytes are counted here and bits 16 to 18 below, leaving out the last byte's
  // unused bits.
  for (int64_t k = 0; k < whole; ++k) ones += std::popcount(Data[k]);
  for (int64_t k = whole * 8; k < Count; ++k) ones += Bit(k);
  return ones;
}

TBlockBits PlayedBits(const TTape& tape, int i) {
  TDataLocation where;
  if (tape.BlockId(i) == idDirectRecording) {
    // Laid out like the used-bits types of LocateData; a used-bits value of
    // 8 or more (or 0 bytes) means whole bytes.
    using namespace DirectRecordingLayout;
    const TBlockFields f(tape, i);
    const int64_t length = f.Get(DataLength);
    const int usedBits = int(f.Get(UsedBits));
    where.DataOffset = tape.BodyOffset(i) + Data;
    where.WholeBytes = usedBits >= 8 || length == 0 ? length : length - 1;
    where.LastBits = usedBits >= 8 || length == 0 ? 0 : usedBits;
    const int64_t available = f.Available() - Data;
    // UsedBits describes the last claimed byte, which is not stored here, so every stored byte
    // counts in full.
    if (where.StoredBytes() > available) {
      where.WholeBytes = std::max<int64_t>(0, available);
      where.LastBits = 0;
    }
  } else {
    where = tape.LocateData(i);
  }
  return TBlockBits{tape.Image.data() + where.DataOffset, where.WholeBytes * 8 + where.LastBits};
}

int64_t TSymbol::Duration() const {
  int64_t sum = 0;
  for (int k = 0; k < Pulses; ++k) {
    const uint16_t pulse = Pulse(k);
    if (pulse == 0 && k > 0) break;
    sum += pulse;
  }
  return sum;
}

TGeneralizedBlock::TGeneralizedBlock(const TTape& tape, int i) : F(tape, i) {
  using namespace GeneralizedLayout;
  const uint64_t totp = F.Get(Totp);
  Npp = int(F.Get(GeneralizedLayout::Npp));
  const uint64_t asp = F.Get(Asp) == 0 ? 256 : F.Get(Asp);
  const uint64_t totd = F.Get(Totd);
  Npd = int(F.Get(GeneralizedLayout::Npd));
  DataTableAt = Tables;
  if (totp > 0) {
    PilotAt = Tables + int64_t(asp) * SymbolSize(Npp);
    const int64_t inside = std::max<int64_t>(0, F.Available() - PilotAt);
    // Rounding up keeps a last entry that the block's end cuts short.
    PilotCount = std::min<int64_t>(int64_t(totp), (inside + StreamEntrySize - 1) / StreamEntrySize);
    // Steps over the claimed totp entries, not PilotCount, as LocateGeneralizedStream does.
    DataTableAt = PilotAt + StreamEntrySize * int64_t(totp);
  }
  if (totd > 0) {
    const TDataLocation where = tape.LocateData(i);
    Nb = where.BitsPerSymbol;
    Data = tape.Image.data() + where.DataOffset;
    DataCount = std::min<int64_t>(int64_t(totd), (where.WholeBytes * 8 + where.LastBits) / Nb);
  }
}

// k must be below DataSymbols(): GetBits receives no length to stop at.
TSymbol TGeneralizedBlock::DataSymbol(int64_t k) const {
  return Symbol(DataTableAt, Npd, GetBits(k, Data, Nb));
}
