// Builds Decode info records for tests:
//   TapeBuilder().Custom("Decode info", DecodeRecord({.ChecksumSize = 0}))
#pragma once

#include <cstdint>

#include "support/tape_builder.h"

struct TRecordCase {
  uint8_t Options = 0;
  int32_t BaseAddress = -1;
  uint8_t FlagCount = 1;
  int32_t DecryptLength = 0;  // the script is stored when this is positive
  uint8_t ChecksumSize = 1;
  int32_t ChecksumPos = -1;
  Bytes ChecksumScript = {};
  Bytes DecryptScript = {};
};

// The record bytes that follow the custom info block's identification and
// length: options .. checksum size, the checksum information when the size
// is 1..254, then the decryption script when its length is positive.
inline Bytes DecodeRecord(const TRecordCase& r) {
  Bytes bytes = Bytes{r.Options} + DWord(uint32_t(r.BaseAddress)) + Bytes{r.FlagCount} +
                DWord(uint32_t(r.DecryptLength)) + Bytes{r.ChecksumSize};
  if (r.ChecksumSize != 0 && r.ChecksumSize != 255)
    bytes =
        bytes + DWord(uint32_t(r.ChecksumPos)) + DWord(uint32_t(r.ChecksumScript.size())) + r.ChecksumScript;
  if (r.DecryptLength > 0) bytes = bytes + r.DecryptScript;
  return bytes;
}

// Data whose last byte makes the XOR of all bytes 0 (good) or 1 (bad).
inline Bytes XorData(Bytes data, bool good = true) {
  uint8_t sum = good ? 0 : 1;
  for (uint8_t b : data) sum ^= b;
  data.push_back(sum);
  return data;
}
