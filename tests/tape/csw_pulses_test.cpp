// Counting the pulses of RLE and Z-RLE pulse data.
#include "tape/csw_pulses.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "support/deflate.h"
#include "support/expect_throw_msg.h"

namespace {

const Bytes ThreePulses = {5, 0, 0x10, 0x27, 0, 0, 7};  // 5, 10 000 and 7 samples

TEST(CswCountPulses, Rle) {
  EXPECT_EQ(CswCountPulses(ThreePulses, 1), 3);
  EXPECT_EQ(CswCountPulses({}, 1), 0);
  EXPECT_EQ(CswCountPulses(Bytes{0, 0, 0, 0, 0}, 1), 1);
  EXPECT_THROW_MSG(CswCountPulses(Bytes{5, 0, 0x10, 0x27}, 1), ECSWError, "Incomplete last pulse");
  EXPECT_THROW_MSG(CswCountPulses(Bytes{0}, 1), ECSWError, "Incomplete last pulse");
}

TEST(CswCountPulses, ZRle) {
  EXPECT_EQ(CswCountPulses(Deflated(ThreePulses), 2), 3);
  EXPECT_EQ(CswCountPulses({}, 2), 0);
  // What follows the end of the stream is not looked at.
  EXPECT_EQ(CswCountPulses(Deflated(ThreePulses) + Bytes{1, 2, 3}, 2), 3);
  EXPECT_THROW_MSG(CswCountPulses(Deflated({5, 0, 0x10}), 2), ECSWError, "Incomplete last pulse");
}

// A 5-byte entry that begins 1 to 4 bytes before the end of the first
// 262 144-byte chunk is counted once, and the bytes after it as pulses.
TEST(CswCountPulses, ZRleEntrySplitAcrossChunks) {
  for (size_t before = 1; before <= 5; ++before) {
    SCOPED_TRACE(before);
    Bytes raw(CswChunkSize - before, 1);
    raw = raw + Bytes{0, 0x10, 0x27, 0, 0} + Bytes{7, 8};
    EXPECT_EQ(CswCountPulses(Deflated(raw), 2), int64_t(CswChunkSize - before) + 3);
  }
  // Cut inside such an entry.
  Bytes cut(CswChunkSize - 2, 1);
  cut = cut + Bytes{0, 0x10, 0x27};
  EXPECT_THROW_MSG(CswCountPulses(Deflated(cut), 2), ECSWError, "Incomplete last pulse");
}

TEST(CswCountPulses, ZlibErrors) {
  EXPECT_THROW_MSG(CswCountPulses(Bytes{1, 2, 3}, 2), ECSWError, "zlib error -3:incorrect header check");
  Bytes truncated = Deflated(Bytes(1000, 9), Z_NO_COMPRESSION);
  truncated.resize(truncated.size() / 2);
  EXPECT_THROW_MSG(CswCountPulses(truncated, 2), ECSWError, "zlib error -5:");

  // A stream made with a preset dictionary.
  z_stream z{};
  ASSERT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
  const Bytes dictionary(64, 3);
  ASSERT_EQ(deflateSetDictionary(&z, dictionary.data(), uInt(dictionary.size())), Z_OK);
  Bytes in(100, 3), out(200);
  z.next_in = in.data();
  z.avail_in = uInt(in.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  EXPECT_THROW_MSG(CswCountPulses(out, 2), ECSWError, "Decompression error: dictionary needed");
}

// Past the limit the rest of the data is not looked at, whatever it holds.
TEST(CswCountPulses, StopsPastTheLimit) {
  EXPECT_EQ(CswCountPulses(Bytes{1, 1, 1, 0, 1}, 1, 2), 4);
  EXPECT_EQ(CswCountPulses(Bytes{1, 1, 1}, 1, 3), 3);
  Bytes zrle = Deflated(Bytes(600000, 1));
  zrle.back() ^= 0xFF;  // a wrong check value at the very end
  EXPECT_THROW_MSG(CswCountPulses(zrle, 2), ECSWError, "zlib error -3:incorrect data check");
  EXPECT_GT(CswCountPulses(zrle, 2, 1000), 1000);
}

TEST(CswCountPulses, UnknownCompression) {
  EXPECT_THROW_MSG(CswCountPulses(ThreePulses, 0), ECSWError, "Unknown compression type 0");
  EXPECT_THROW_MSG(CswCountPulses(ThreePulses, 3), ECSWError, "Unknown compression type 3");
}

}  // namespace
