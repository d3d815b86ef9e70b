// The block finder on pulses made by hand, at 3 500 000 samples a second so
// that a sample is a T-state.
#include "recording/block_finder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TPulses {
  std::vector<double> All;
  TPulses& Tone(double length, int count) {
    All.insert(All.end(), size_t(count), length);
    return *this;
  }
  TPulses& Pulse(double length) { return Tone(length, 1); }
  // ROM bits of the bytes, two pulses a bit.
  TPulses& Bytes(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes)
      for (int k = 7; k >= 0; --k) Tone(b >> k & 1 ? 1710 : 855, 2);
    return *this;
  }
};

std::vector<TFoundBlock> Find(const TPulses& pulses) {
  std::vector<TFoundBlock> found;
  TBlockFinder finder(3500000, false, [&](TFoundBlock&& b) { found.push_back(std::move(b)); });
  finder.Begin(0);
  for (double p : pulses.All) finder.Pulse(p);
  finder.Finish(0);
  return found;
}

TEST(BlockFinder, AToneBrokenByAClickIsNoBlock) {
  // A tone, a click, the tone again, a second of silence, then a real block:
  // the tone after the click must not read as a block of zero bytes.
  TPulses pulses;
  pulses.Tone(2168, 300).Pulse(600).Tone(2168, 1000).Pulse(3500000);
  pulses.Tone(2168, 3223).Pulse(667).Pulse(735).Bytes({0xFF, 0x12, 0xED}).Pulse(3500000);
  const std::vector<TFoundBlock> found = Find(pulses);
  int data = 0;
  for (const TFoundBlock& b : found) data += b.Kind == TFoundKind::Csw ? 0 : 1;
  EXPECT_EQ(data, 1);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.back().Kind, TFoundKind::Standard);
  EXPECT_EQ(found.back().Data, (std::vector<uint8_t>{0xFF, 0x12, 0xED}));
  EXPECT_EQ(found.back().PauseMs, 1000);
}

TEST(BlockFinder, ATruncatedBlockKeepsEveryPulse) {
  // The data stops in the middle of a byte: a CSW block of exactly the
  // block's pulses, and a bad checksum at the byte cut short.
  TPulses pulses;
  pulses.Tone(2168, 3223).Pulse(667).Pulse(735).Bytes({0xFF, 0x12, 0x34});
  pulses.All.resize(pulses.All.size() - 6);
  pulses.Pulse(3500000);
  const std::vector<TFoundBlock> found = Find(pulses);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Kind, TFoundKind::Csw);
  EXPECT_EQ(found[0].PulseCount, 3223u + 2 + 48 - 6);
  EXPECT_EQ(found[0].FirstBadByte, 2);
  EXPECT_FALSE(found[0].ChecksumGood);
}

}  // namespace
