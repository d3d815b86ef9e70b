// The two whole-tape analyses: the consistency check, which walks a tape the
// way a player would and stops at the first structural error, and the lowest
// TZX minor version that covers every block.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "tape/auxproc.h"
#include "tape/tapes.h"

// Told the share of a check done (0..1) as it goes; returns false to stop it.
using TCheckProgress = std::function<bool(double fraction)>;

// Walks the tape from block start, following jumps, loops, calls and
// returns. Returns true when it is consistent, false when progress asked to
// stop; throws EConvertError with the first problem ("Block " + number + ":
// " ...; numbers follow radix). Never changes the tape and always ends.
bool CheckConsistency(const TTape& tape, TRadix radix, int start = 1, const TCheckProgress& progress = {});

// Checks a Generalized data stream of bits bits for an alphabet of asd data
// symbols (0 taken as 0, not 256). Returns the number of symbols; throws
// EConvertError "Data not empty - specify some data symbols", "Data length
// incompatible with the symbol length of " NB " bits", or "Data symbol " s "
// at offset " i " is not defined in the symbol table". Bits beyond data
// read as 0.
int64_t CheckDataSymbols(int asd, int64_t bits, std::span<const uint8_t> data, TRadix radix);

struct TVersionNeed {
  int Minor = 0;            // the lowest 1.x minor version the blocks need
  bool Deprecated = false;  // the tape holds blocks that 1.20 deprecates
};
// The version the tape needs; also writes Minor into header byte 9 of Image.
TVersionNeed RequiredMinor(TTape& tape);
