// Counting the pulses of CSW pulse data: RLE (compression 1) and RLE
// compressed with zlib (Z-RLE, compression 2). An RLE entry is one byte
// 1..255 (the pulse length in samples), or a 0 byte and a 32-bit
// little-endian length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>

// Bad CSW pulse data. Shown titled "CSW error".
class ECSWError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Z-RLE data is inflated in chunks of this many bytes.
inline constexpr size_t CswChunkSize = 262144;

// The number of pulses in data, or a number above limit once the count has
// passed it (the rest of the data is then not looked at). Z-RLE data tells
// read the bytes of data inflated so far after each chunk (what it throws
// goes through). Throws ECSWError "Incomplete last pulse", "Decompression
// error: dictionary needed", "zlib error " code ":" text, or "Unknown
// compression type " + compression.
int64_t CswCountPulses(std::span<const uint8_t> data, int compression,
                       int64_t limit = std::numeric_limits<int64_t>::max(),
                       const std::function<void(size_t read)>& read = {});

// Calls pulse with the length in samples of each pulse of data, in order,
// until it returns false or the data ends. Throws what CswCountPulses throws,
// once the pulses before the fault have been told.
void CswForEachPulse(std::span<const uint8_t> data, int compression,
                     const std::function<bool(uint32_t)>& pulse);

// Returns a zlib result that is not negative; throws ECSWError "zlib error "
// + code + ":" + message (the stream's message; null reads as empty) for a
// negative one.
int ZCheck(int code, const char* message);
