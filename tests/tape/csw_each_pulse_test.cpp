// Telling the pulses of RLE and Z-RLE pulse data one by one.
#include <gtest/gtest.h>

#include "support/deflate.h"
#include "support/expect_throw_msg.h"
#include "tape/csw_pulses.h"

namespace {

// Checks that CswForEachPulse tells pulses in order for plain and deflated data, ends when its
// callback returns false, and throws on bad data after telling the pulses before it. This helper
// gathers what it is told and answers false once it holds stopAfter pulses, so the pulse that
// reaches the limit is still in the result.
std::vector<uint32_t> Pulses(const Bytes& data, int compression, size_t stopAfter = SIZE_MAX) {
  std::vector<uint32_t> pulses;
  CswForEachPulse(data, compression, [&](uint32_t p) {
    pulses.push_back(p);
    return pulses.size() < stopAfter;
  });
  return pulses;
}

TEST(CswForEachPulse, TellsEachPulseUntilAskedToStop) {
  // A 0 byte announces a 4-byte length, low byte first: 0x10, 0x27, 0, 0 is 0x2710, or 10 000.
  const Bytes three = {5, 0, 0x10, 0x27, 0, 0, 7};  // 5, 10 000 and 7 samples
  for (const int compression : {1, 2}) {
    SCOPED_TRACE(compression);
    const Bytes data = compression == 1 ? three : Deflated(three);
    EXPECT_EQ(Pulses(data, compression), (std::vector<uint32_t>{5, 10000, 7}));
    EXPECT_EQ(Pulses(data, compression, 2), (std::vector<uint32_t>{5, 10000}));
  }
  EXPECT_EQ(Pulses({}, 2), std::vector<uint32_t>{});
  EXPECT_THROW_MSG(Pulses(three, 3), ECSWError, "Unknown compression type 3");
}

// A 5-byte entry cut by the end of a 262 144-byte chunk is read whole.
TEST(CswForEachPulse, ZRleEntrySplitAcrossChunks) {
  // With before = 1 the chunk ends right after the 0 marker; with 5 the entry just fits and the 7
  // opens the next chunk.
  for (size_t before = 1; before <= 5; ++before) {
    SCOPED_TRACE(before);
    const Bytes raw = Bytes(CswChunkSize - before, 1) + Bytes{0, 0x10, 0x27, 0, 0, 7};
    const std::vector<uint32_t> pulses = Pulses(Deflated(raw), 2);
    ASSERT_EQ(pulses.size(), CswChunkSize - before + 2);
    EXPECT_EQ(pulses[pulses.size() - 2], 10000u);
    EXPECT_EQ(pulses.back(), 7u);
  }
}

TEST(CswForEachPulse, BadDataFailsAfterThePulsesBeforeIt) {
  std::vector<uint32_t> told;
  EXPECT_THROW_MSG(CswForEachPulse(Bytes{5, 6, 0, 0x10}, 1,
                                   [&](uint32_t p) {
                                     told.push_back(p);
                                     return true;
                                   }),
                   ECSWError, "Incomplete last pulse");
  EXPECT_EQ(told, (std::vector<uint32_t>{5, 6}));
  // These bytes are no zlib stream, so inflating them fails.
  EXPECT_THROW(Pulses(Bytes{1, 2, 3}, 2), ECSWError);
}

}  // namespace
