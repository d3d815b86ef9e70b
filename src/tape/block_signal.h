// What the sound-carrying blocks hold, read the same way by the pulse walker
// (which plays it) and the tape length (which measures it). Everything is
// read within the block: bits and symbols that a block's fields claim but do
// not hold are not played, and fields beyond the block read as 0.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tape/block_fields.h"
#include "tape/tapes.h"

// The data bits of a block, most significant bit of each byte first.
struct TBlockBits {
  const uint8_t* Data = nullptr;
  int64_t Count = 0;

  int Bit(int64_t k) const { return (Data[k >> 3] >> (7 - (k & 7))) & 1; }
  // The number of 1 bits.
  int64_t Ones() const;
};

// The bits played by a Standard speed, Turbo speed, Pure data or Direct
// recording block: all bits of the data, with only the used bits of the last
// byte where the block has a used-bits field.
TBlockBits PlayedBits(const TTape& tape, int i);

// A symbol definition of a Generalized data block: a flags byte and up to
// Pulses pulse lengths (a 0 after the first ends the symbol).
struct TSymbol {
  const TBlockFields* Fields = nullptr;
  int64_t At = 0;  // body offset of the flags byte
  int Pulses = 0;

  uint8_t Flags() const { return Fields->Byte(At); }
  uint16_t Pulse(int k) const { return uint16_t(Fields->Get(TField{At + 1 + 2 * int64_t(k), 2})); }
  // T-states of one playing of the symbol.
  int64_t Duration() const;
};

// The pilot/sync stream and the data stream of a Generalized data block.
class TGeneralizedBlock {
 public:
  TGeneralizedBlock(const TTape& tape, int i);

  uint16_t Pause() const { return uint16_t(F.Get(GeneralizedLayout::Pause)); }

  // The entries of the pilot/sync stream; entries past the block's end,
  // which could only read as 0 repetitions, are left out.
  int64_t PilotEntries() const { return PilotCount; }
  TSymbol PilotSymbol(int64_t entry) const {
    return Symbol(GeneralizedLayout::Tables, Npp, F.Get(EntryAt(entry), GeneralizedLayout::EntrySymbol));
  }
  uint16_t PilotRepeats(int64_t entry) const {
    return uint16_t(F.Get(EntryAt(entry), GeneralizedLayout::EntryRepeats));
  }

  // The data symbols the block holds: TOTD, cut to the whole symbols stored
  // within the block.
  int64_t DataSymbols() const { return DataCount; }
  TSymbol DataSymbol(int64_t k) const;
  // Symbol number of the data symbol table, and the bits that choose one.
  TSymbol DataTableSymbol(uint32_t number) const { return Symbol(DataTableAt, Npd, number); }
  int BitsPerSymbol() const { return Nb; }

 private:
  TSymbol Symbol(int64_t table, int pulses, uint32_t number) const {
    return TSymbol{&F, table + int64_t(number) * GeneralizedLayout::SymbolSize(pulses), pulses};
  }
  int64_t EntryAt(int64_t entry) const { return PilotAt + GeneralizedLayout::StreamEntrySize * entry; }

  TBlockFields F;
  int Npp = 0, Npd = 0;
  int64_t PilotAt = 0, PilotCount = 0;
  int64_t DataTableAt = 0, DataCount = 0;
  int Nb = 1;
  const uint8_t* Data = nullptr;
};
