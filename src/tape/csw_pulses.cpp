#include "tape/csw_pulses.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "tape/block_fields.h"

namespace {

constexpr size_t Spare = 4;

}  // namespace

int ZCheck(int code, const char* message) {
  if (code < 0) throw ECSWError("zlib error " + std::to_string(code) + ":" + (message ? message : ""));
  return code;
}

TCswPulseReader::~TCswPulseReader() { Stop(); }

void TCswPulseReader::Start(std::span<const uint8_t> data, int compression) {
  Stop();
  Cut = false;
  if (compression != 1 && compression != 2)
    throw ECSWError("Unknown compression type " + std::to_string(compression));
  if (compression == 1) {
    Position = data.data();
    End = data.data() + data.size();
    return;
  }
  // No compressed bytes hold no pulses (zlib would call them an error).
  if (data.empty()) return;
  if (!Window) Window.reset(new uint8_t[Spare + CswChunkSize]);
  Stream = z_stream{};
  Stream.next_in = const_cast<Bytef*>(data.data());
  Stream.avail_in = uInt(data.size());
  ZCheck(inflateInit(&Stream), Stream.msg);
  Inflating = true;
  Position = End = Window.get() + Spare;
}

void TCswPulseReader::Stop() {
  if (Inflating) inflateEnd(&Stream);
  Inflating = false;
  Position = End = nullptr;
}

bool TCswPulseReader::Finish() {
  Cut = Position != End;
  Stop();
  return false;
}

// Inflates until a whole entry is at hand or the stream has ended.
void TCswPulseReader::FillWindow() {
  while (Inflating && End - Position < 5) Refill();
}

// Moves the unread bytes (fewer than 5) in front of the chunk area and
// inflates the next chunk after them.
void TCswPulseReader::Refill() {
  uint8_t* chunk = Window.get() + Spare;
  const size_t unread = size_t(End - Position);
  std::memmove(chunk - unread, Position, unread);
  Position = chunk - unread;
  Stream.next_out = chunk;
  Stream.avail_out = uInt(CswChunkSize);
  const int result = inflate(&Stream, Z_SYNC_FLUSH);
  End = chunk + (CswChunkSize - Stream.avail_out);
  if (result < 0 || result == Z_NEED_DICT) {
    // The message is read before the stream that holds it is ended.
    const std::string message = Stream.msg ? Stream.msg : "";
    Stop();
    if (result == Z_NEED_DICT) throw ECSWError("Decompression error: dictionary needed");
    ZCheck(result, message.c_str());
  }
  if (result == Z_STREAM_END) {
    inflateEnd(&Stream);
    Inflating = false;
  }
}

int64_t TCswPulseReader::CountRest(int64_t limit, const std::function<void(size_t read)>& read) {
  int64_t count = 0;
  for (;;) {
    // Long entries are rare in real recordings: find the next 0 byte at
    // memchr speed and count every byte before it as a pulse of its own. A
    // long entry cut by the end of the window stays in front of it.
    while (Position != End) {
      const void* zero = std::memchr(Position, 0, size_t(End - Position));
      if (zero == nullptr) {
        count += End - Position;
        Position = End;
        break;
      }
      const uint8_t* z = static_cast<const uint8_t*>(zero);
      count += z - Position;
      Position = z;
      if (End - z < 5) break;
      ++count;
      Position = z + 5;
    }
    // A cut entry is a pulse for the limit: data that holds more entries
    // than the limit is wrong whatever its end looks like.
    const bool cut = Position != End;
    if (count + cut > limit) {
      Stop();
      return count + cut;
    }
    if (!Inflating) {
      Stop();
      if (cut) throw ECSWError("Incomplete last pulse");
      return count;
    }
    Refill();
    if (read) read(size_t(Stream.total_in));
  }
}

std::span<const uint8_t> CswBlockData(const TBlockFields& f) {
  using namespace CswRecordingLayout;
  const uint32_t declared = f.Get(RestLength);
  return f.Bytes(Data, declared >= RestFields ? int64_t(declared) - RestFields : 0);
}

int64_t CswCountPulses(std::span<const uint8_t> data, int compression, int64_t limit,
                       const std::function<void(size_t read)>& read) {
  TCswPulseReader reader;
  reader.Start(data, compression);
  return reader.CountRest(limit, read);
}

void CswForEachPulse(std::span<const uint8_t> data, int compression,
                     const std::function<bool(uint32_t)>& pulse) {
  TCswPulseReader reader;
  reader.Start(data, compression);
  uint32_t samples = 0;
  while (reader.Next(samples))
    if (!pulse(samples)) return;
  if (reader.CutShort()) throw ECSWError("Incomplete last pulse");
}
