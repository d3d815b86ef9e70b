#include "tape/csw_pulses.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Counts RLE entries over data that arrives in pieces. A 5-byte entry may be
// cut by the end of a piece; its remaining bytes are skipped at the start of
// the next one.
class TEntryCounter {
 public:
  void Feed(const uint8_t* bytes, size_t size) {
    size_t at = std::min(Pending, size);
    Pending -= at;
    while (at < size) {
      // Long entries are rare in real recordings: find the next 0 byte at
      // memchr speed and count every byte before it as a pulse of its own.
      const void* zero = std::memchr(bytes + at, 0, size - at);
      if (zero == nullptr) {
        Count += static_cast<int64_t>(size - at);
        return;
      }
      const size_t z = static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes);
      Count += static_cast<int64_t>(z - at) + 1;
      if (size - z >= 5) {
        at = z + 5;
      } else {
        Pending = 5 - (size - z);
        return;
      }
    }
  }
  int64_t Counted() const { return Count; }
  int64_t Finish() const {
    if (Pending > 0) throw ECSWError("Incomplete last pulse");
    return Count;
  }

 private:
  int64_t Count = 0;
  size_t Pending = 0;  // bytes of a cut long entry still to come
};

// An inflate stream over data that is ended on every way out.
class TInflater {
 public:
  explicit TInflater(std::span<const uint8_t> data) {
    Stream.next_in = const_cast<Bytef*>(data.data());
    Stream.avail_in = static_cast<uInt>(data.size());
    const int result = inflateInit(&Stream);
    ZCheck(result, Stream.msg);
    Active = true;
  }
  ~TInflater() {
    if (Active) inflateEnd(&Stream);
  }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  // Inflates the next chunk into out; returns the bytes produced and whether
  // the stream has ended.
  size_t Next(uint8_t* out, size_t size, bool& ended) {
    Stream.next_out = out;
    Stream.avail_out = static_cast<uInt>(size);
    // The message is read after the call that sets it.
    const int result = inflate(&Stream, Z_SYNC_FLUSH);
    ZCheck(result, Stream.msg);
    if (result == Z_NEED_DICT) throw ECSWError("Decompression error: dictionary needed");
    ended = result == Z_STREAM_END;
    return size - Stream.avail_out;
  }
  // The bytes of data inflated so far.
  size_t Read() const { return Stream.total_in; }
  void End() {
    Active = false;
    const int result = inflateEnd(&Stream);
    ZCheck(result, Stream.msg);
  }

 private:
  z_stream Stream{};
  bool Active = false;
};

// Reads RLE entries over data that arrives in pieces, telling each pulse. A
// 5-byte entry cut by the end of a piece is kept until the rest arrives.
class TEntryReader {
 public:
  explicit TEntryReader(const std::function<bool(uint32_t)>& pulse) : Pulse(pulse) {}

  // False once the pulse callable has asked to stop.
  bool Feed(const uint8_t* bytes, size_t size) {
    for (size_t at = 0; at < size;) {
      if (Held == 0 && bytes[at] != 0) {
        if (!Pulse(bytes[at++])) return false;
        continue;
      }
      const size_t take = std::min(size - at, size_t(5) - Held);
      std::memcpy(Long + Held, bytes + at, take);
      Held += take;
      at += take;
      if (Held < 5) return true;
      Held = 0;
      const uint32_t length =
          uint32_t(Long[1]) | uint32_t(Long[2]) << 8 | uint32_t(Long[3]) << 16 | uint32_t(Long[4]) << 24;
      if (!Pulse(length)) return false;
    }
    return true;
  }
  void Finish() const {
    if (Held > 0) throw ECSWError("Incomplete last pulse");
  }

 private:
  const std::function<bool(uint32_t)>& Pulse;
  uint8_t Long[5] = {};
  size_t Held = 0;
};

// Inflating is by far the larger part of the work, and a small hostile
// stream can inflate to gigabytes: once the count has passed the limit the
// caller wants to compare with, the rest is not inflated.
int64_t CountCompressed(std::span<const uint8_t> data, int64_t limit,
                        const std::function<void(size_t)>& read) {
  if (data.empty()) return 0;
  TInflater inflater(data);
  const std::unique_ptr<uint8_t[]> chunk(new uint8_t[CswChunkSize]);
  TEntryCounter counter;
  bool ended = false;
  while (!ended) {
    counter.Feed(chunk.get(), inflater.Next(chunk.get(), CswChunkSize, ended));
    if (counter.Counted() > limit) return counter.Counted();
    if (read) read(inflater.Read());
  }
  inflater.End();
  return counter.Finish();
}

}  // namespace

int ZCheck(int code, const char* message) {
  if (code < 0) throw ECSWError("zlib error " + std::to_string(code) + ":" + (message ? message : ""));
  return code;
}

int64_t CswCountPulses(std::span<const uint8_t> data, int compression, int64_t limit,
                       const std::function<void(size_t)>& read) {
  switch (compression) {
    case 1: {
      TEntryCounter counter;
      counter.Feed(data.data(), data.size());
      return counter.Counted() > limit ? counter.Counted() : counter.Finish();
    }
    case 2: return CountCompressed(data, limit, read);
    default: throw ECSWError("Unknown compression type " + std::to_string(compression));
  }
}

void CswForEachPulse(std::span<const uint8_t> data, int compression,
                     const std::function<bool(uint32_t)>& pulse) {
  TEntryReader reader(pulse);
  switch (compression) {
    case 1:
      if (reader.Feed(data.data(), data.size())) reader.Finish();
      return;
    case 2: {
      if (data.empty()) return;
      TInflater inflater(data);
      const std::unique_ptr<uint8_t[]> chunk(new uint8_t[CswChunkSize]);
      bool ended = false;
      while (!ended)
        if (!reader.Feed(chunk.get(), inflater.Next(chunk.get(), CswChunkSize, ended))) return;
      inflater.End();
      reader.Finish();
      return;
    }
    default: throw ECSWError("Unknown compression type " + std::to_string(compression));
  }
}
