// Reading the pulses of CSW pulse data: RLE (compression 1) and RLE
// compressed with zlib (Z-RLE, compression 2). An RLE entry is one byte
// 1..255 (the pulse length in samples), or a 0 byte and a 32-bit
// little-endian length. A length of 0 is a pulse that lasts no time: it
// still counts and toggles the level.
//
// One reader serves every user of the data: counting (import and the
// consistency check), the tape's length and the pulse generator, so that
// they cannot disagree about what the data holds.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>

class TBlockFields;

// Bad CSW pulse data. Shown titled "CSW error".
class ECSWError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Z-RLE data is inflated in chunks of this many bytes.
inline constexpr size_t CswChunkSize = 262144;

// Reads the pulses of one stretch of pulse data at a time. RLE entries are
// read straight from the data; Z-RLE data is inflated chunk by chunk into a
// window that keeps 4 spare bytes in front of each chunk, so that an entry
// cut by the end of one chunk is moved in front of the next and read whole.
// The data must stay in place while it is read.
class TCswPulseReader {
 public:
  TCswPulseReader() = default;
  ~TCswPulseReader();
  TCswPulseReader(const TCswPulseReader&) = delete;
  TCswPulseReader& operator=(const TCswPulseReader&) = delete;

  // Starts reading data (a reading in progress is dropped). Throws ECSWError
  // "Unknown compression type " + compression, or the zlib error of starting
  // the stream.
  void Start(std::span<const uint8_t> data, int compression);
  // The next pulse length in samples into samples; false at the end of the
  // data, also when its last entry is cut short (CutShort() tells), and from
  // then on. Throws ECSWError "zlib error " code ":" text or "Decompression
  // error: dictionary needed" for bad Z-RLE data, after which it reads no
  // more.
  bool Next(uint32_t& samples) {
    if (Inflating && End - Position < 5) FillWindow();
    if (Position == End) return Finish();
    if (*Position != 0) {
      samples = *Position++;
      return true;
    }
    if (End - Position < 5) return Finish();
    samples = uint32_t(Position[1]) | uint32_t(Position[2]) << 8 | uint32_t(Position[3]) << 16 |
              uint32_t(Position[4]) << 24;
    Position += 5;
    return true;
  }
  // Counts the pulses from here to the end of the data, or a number above
  // limit once the count has passed it (the rest is then not inflated: a
  // small hostile stream can inflate to gigabytes). Throws what Next throws
  // and ECSWError "Incomplete last pulse" for an entry cut short by the end.
  // Z-RLE data tells read the bytes of data inflated so far after each chunk
  // (what it throws goes through).
  int64_t CountRest(int64_t limit, const std::function<void(size_t read)>& read = {});
  // True when the reading ended at an entry cut short by the end of the data.
  bool CutShort() const { return Cut; }
  // Ends the reading and releases the decompressor.
  void Stop();

 private:
  bool Finish();
  void FillWindow();
  void Refill();

  const uint8_t* Position = nullptr;
  const uint8_t* End = nullptr;
  bool Cut = false;
  bool Inflating = false;
  z_stream Stream{};
  std::unique_ptr<uint8_t[]> Window;  // Spare + CswChunkSize bytes, made once
};

// The pulse data of a CSW recording block (ID 0x18) whose body f reads: the
// bytes its length field declares after the fixed fields, cut at the block's
// end.
std::span<const uint8_t> CswBlockData(const TBlockFields& f);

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
