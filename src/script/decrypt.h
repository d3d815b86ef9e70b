// The decryption run: a Decode info record's decryption script turns a
// block's data into the bytes the loader ends up with.
#pragma once

#include <cstdint>
#include <span>

#include "script/interpreter.h"

struct TDecryptResult {
  uint32_t Bits = 0;    // R0 of the run: the number of output bits
  int64_t Length = 0;   // output bytes: ceil(Bits / 8), cut to the destination's size
  int LastBits = 8;     // valid bits of the last output byte, 1..8
  bool Failed = false;  // division by zero or stopped: the output is not a result
};

// Runs script on machine with R255 = baseAddress, R254 = the data length, R253 =
// lastBits (the used bits of the data's last byte, 1..8), reading source
// (the data as shown, after any bit flipping) and writing dest. An output
// longer than dest is cut to dest's size with a full last byte.
TDecryptResult RunDecryption(TScriptMachine& machine, std::span<const uint8_t> script,
                             std::span<const uint8_t> source, int lastBits, int32_t baseAddress,
                             std::span<uint8_t> dest, const TStopPoll& stop = {});
