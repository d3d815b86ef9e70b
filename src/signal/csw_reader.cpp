// The streaming pulse reader of CSW recording blocks. There is one for the
// program (the pulse generator plays one block at a time): RLE entries are
// read straight from the block; Z-RLE data is inflated chunk by chunk into a
// window that keeps 4 spare bytes in front of each chunk, so that an entry
// cut by the end of one chunk is moved in front of the next and read whole.
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "signal/csw.h"
#include "tape/block_fields.h"

namespace {

constexpr size_t Spare = 4;

class TCswReader {
 public:
  ~TCswReader() { EndStream(); }

  void Start(std::span<const uint8_t> body) {
    EndStream();
    Available = 0;
    Position = End = nullptr;
    using namespace CswRecordingLayout;
    const TBlockFields f(body);
    const uint32_t declared = f.Get(RestLength);
    const std::span<const uint8_t> data =
        f.Bytes(Data, declared >= RestFields ? int64_t(declared) - RestFields : 0);
    const int compression = int(f.Get(Compression));
    if (compression != 1 && compression != 2)
      throw ECSWError("Unknown compression type " + std::to_string(compression));
    if (compression == 1) {
      Position = data.data();
      End = data.data() + data.size();
    } else {
      if (!Window) Window.reset(new uint8_t[Spare + CswChunkSize]);
      Stream = z_stream{};
      Stream.next_in = const_cast<Bytef*>(data.data());
      Stream.avail_in = uInt(data.size());
      const int result = inflateInit(&Stream);
      ZCheck(result, Stream.msg);
      Inflating = true;
      Position = End = Window.get() + Spare;
    }
    Available = f.Get(PulseCount);
  }

  uint32_t Next() {
    if (Available == 0) {
      EndStream();
      return 0;
    }
    if (End - Position < 5 && Inflating) Refill();
    if (Position == End || (*Position == 0 && End - Position < 5)) {
      // The data ends before the stored count: nothing more to play.
      Available = 0;
      EndStream();
      return 0;
    }
    --Available;
    if (*Position != 0) return *Position++;
    const uint32_t length = uint32_t(Position[1]) | uint32_t(Position[2]) << 8 | uint32_t(Position[3]) << 16 |
                            uint32_t(Position[4]) << 24;
    Position += 5;
    // A pulse of length 0 reads as the end, which is what the player takes
    // it for: the reading ends here as well, and releases its stream.
    if (length == 0) {
      Available = 0;
      EndStream();
    }
    return length;
  }

 private:
  // Moves the unread bytes (fewer than 5) in front of the chunk area and
  // inflates the next chunk after them.
  void Refill() {
    uint8_t* chunk = Window.get() + Spare;
    const size_t unread = size_t(End - Position);
    std::copy(Position, End, chunk - unread);
    Position = chunk - unread;
    Stream.next_out = chunk;
    Stream.avail_out = uInt(CswChunkSize);
    const int result = inflate(&Stream, Z_SYNC_FLUSH);
    End = chunk + (CswChunkSize - Stream.avail_out);
    if (result < 0) {
      const std::string message = Stream.msg ? Stream.msg : "";
      Available = 0;
      EndStream();
      ZCheck(result, message.c_str());
    }
    if (result == Z_NEED_DICT) {
      Available = 0;
      EndStream();
      throw ECSWError("Decompression error: dictionary needed");
    }
    if (result == Z_STREAM_END) EndStream();
  }

  void EndStream() {
    if (Inflating) inflateEnd(&Stream);
    Inflating = false;
  }

  uint32_t Available = 0;  // pulses still to come
  const uint8_t* Position = nullptr;
  const uint8_t* End = nullptr;
  z_stream Stream{};
  bool Inflating = false;
  std::unique_ptr<uint8_t[]> Window;  // Spare + CswChunkSize bytes, made once
};

TCswReader Reader;

}  // namespace

void CswStartReader(std::span<const uint8_t> body) { Reader.Start(body); }

uint32_t CswNextPulse() { return Reader.Next(); }
