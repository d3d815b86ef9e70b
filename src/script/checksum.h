// Checksum verification of a block's data: a plain XOR, or a checksum script
// run on the script machine, compared with the checksum stored in the data.
//
// A script run that does not finish (division by zero, or stopped by the stop
// function) fails the check and gives no expected value.
#pragma once

#include <cstdint>
#include <span>

#include "script/decode_info.h"
#include "script/interpreter.h"
#include "tape/tapes.h"

// The outcome of checking one checksum.
struct TChecksumVerdict {
  bool Passed = false;
  bool HasExpected = false;  // Expected is set
  uint32_t Expected = 0;     // the value the checksum should have, cut to its width

  bool operator==(const TChecksumVerdict&) const = default;
};

// True when checking data under params runs the checksum script.
bool RunsScript(const TChecksumParams& params, std::span<const uint8_t> data);

// Checks the checksum of size bytes at pos (negative: counted from the end)
// in data (a partial last byte counts as one). Passes when size is 0 or not
// smaller than the data. Without a script the XOR of all bytes must be 0
// (only the byte at pos takes part, whatever size); with a script, R0 of
// the run (R255 = data length) cut to size bytes must equal the stored value.
// Scripts run on machine.
TChecksumVerdict VerifyChecksum(TScriptMachine& machine, std::span<const uint8_t> script,
                                std::span<const uint8_t> data, int size, int32_t pos,
                                const TStopPoll& stop = {});
TChecksumVerdict VerifyChecksum(TScriptMachine& machine, const TChecksumParams& params,
                                std::span<const uint8_t> data, const TStopPoll& stop = {});

// The XOR of all bytes of data, which a checksum without a script checks.
uint8_t XorOfBytes(std::span<const uint8_t> data);
// VerifyChecksum without a script, for data whose bytes XOR to x: a caller
// that checks one data at many positions works x out once.
TChecksumVerdict VerifyXorChecksum(std::span<const uint8_t> data, int size, int32_t pos, uint8_t x);

// The checksum check of data block `block` on its own.
struct TBlockChecksum {
  bool Passed = false;
  bool GroupCovered = false;  // a group checksum decides; not checked here
  TChecksumParams Params;     // the parameters used
  bool HasExpected = false;
  uint32_t Expected = 0;
};

// Checks data block `block` (ID 0x10, 0x11, 0x14, 0x19) with the record that
// FindDecodeInfo gives for it (following 255 sizes back along the chain), or
// with the defaults (1 byte at -1, XOR) when none applies. A record with the
// group checksum option makes the result GroupCovered and not passed.
TBlockChecksum CheckBlockChecksum(TScriptMachine& machine, const TTape& tape, int block,
                                  const TStopPoll& stop = {});

// The stored data bytes of data block i (a partial last byte counts as one).
std::span<const uint8_t> BlockData(const TTape& tape, int i);
