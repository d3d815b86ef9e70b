// Bodies of the blocks that TapeBuilder has no method for, to pass to
// TapeBuilder::Raw:
//   TapeBuilder().Raw(0x26, CallBody({+2, +4})).Raw(0x27, {}).File();
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "support/tape_builder.h"

// Call sequence (0x26) with these relative targets.
inline Bytes CallBody(const std::vector<int16_t>& offsets) {
  Bytes body = Word(uint32_t(offsets.size()));
  for (int16_t offset : offsets) {
    body.push_back(uint8_t(offset));
    body.push_back(uint8_t(uint16_t(offset) >> 8));
  }
  return body;
}

// CSW recording (0x18) at 44 100 Hz, pause 0: the pulse data and the pulse
// count stored with it (which need not agree).
inline Bytes CswBody(uint8_t compression, uint32_t pulses, const Bytes& data) {
  return DWord(uint32_t(data.size()) + 10) + Word(0) + U24(44100) + Bytes{compression} + DWord(pulses) + data;
}

// Generalized data (0x19): a pilot/sync stream of (symbol, repetitions)
// entries over an alphabet of asp symbols (0 = 256) of npp pulses, then totd
// data symbols over an alphabet of asd symbols (0 = 256) of npd pulses. The
// symbol tables are all zero; data is the data stream as stored.
inline Bytes GeneralizedBody(uint8_t asp, uint8_t npp, const std::vector<std::pair<uint8_t, uint16_t>>& pilot,
                             uint8_t asd, uint8_t npd, uint32_t totd, const Bytes& data) {
  Bytes rest = Word(0) + DWord(uint32_t(pilot.size())) + Bytes{npp, asp} + DWord(totd) + Bytes{npd, asd};
  if (!pilot.empty()) {
    rest = rest + Bytes((asp == 0 ? 256 : asp) * (2 * npp + 1), 0);
    for (const auto& [symbol, repetitions] : pilot) rest = rest + Bytes{symbol} + Word(repetitions);
  }
  if (totd > 0) rest = rest + Bytes((asd == 0 ? 256 : asd) * (2 * npd + 1), 0) + data;
  return DWord(uint32_t(rest.size())) + rest;
}
