/*
 * Packs pulse lengths into RLE bytes and runs them through zlib in chunks, so that only the
 * compressed output grows. Add encodes into Rle, and a full Rle is compressed into Out; Finish
 * flushes the rest and must come last.
 */
#include "recording/csw_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tape/csw_pulses.h"

namespace {
constexpr size_t RleChunk = 65536;
}

TCswBuilder::TCswBuilder() {
  ZCheck(deflateInit(&Stream, Z_DEFAULT_COMPRESSION), Stream.msg);
  Rle.reserve(RleChunk + 5);
}

TCswBuilder::~TCswBuilder() { deflateEnd(&Stream); }

void TCswBuilder::Add(double samples) {
  // The block's count is 32-bit: a longer stream keeps its first 4 G pulses.
  if (Count == std::numeric_limits<uint32_t>::max()) return;
  const double exact = samples + Carried;
  const double rounded = std::max(0.0, std::nearbyint(exact));
  const uint32_t n = rounded >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : uint32_t(rounded);
  // A pulse of 10.4 is written as 10 and carries 0.4, so a second one comes to 10.8 and is written
  // as 11.
  Carried = exact - double(n);
  ++Count;
  if (n >= 1 && n <= 255) {
    Rle.push_back(uint8_t(n));
  } else {
    // A zero byte announces four bytes of length, lowest first: 300 becomes 0, 44, 1, 0, 0. A
    // pulse rounded to 0 needs this form too.
    Rle.push_back(0);
    for (int k = 0; k < 4; ++k) Rle.push_back(uint8_t(n >> (8 * k)));
  }
  if (Rle.size() >= RleChunk) Deflate(Z_NO_FLUSH);
}

void TCswBuilder::Deflate(int flush) {
  Stream.next_in = Rle.data();
  Stream.avail_in = uInt(Rle.size());
  uint8_t buffer[16384];
  int result = Z_OK;
  do {
    Stream.next_out = buffer;
    Stream.avail_out = sizeof buffer;
    result = deflate(&Stream, flush);
    // No progress possible is not an error: the output was already taken.
    if (result == Z_BUF_ERROR) result = Z_OK;
    ZCheck(result, Stream.msg);
    Out.insert(Out.end(), buffer, buffer + (sizeof buffer - Stream.avail_out));
  } while (Stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  Rle.clear();
}

std::vector<uint8_t> TCswBuilder::Finish() {
  Deflate(Z_FINISH);
  return std::move(Out);
}
