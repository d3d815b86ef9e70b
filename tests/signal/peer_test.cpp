// The pulses of real blocks against those of another program, tape2pulses
// (fuse-emulator-utils), kept in tests/data/<tape>.tape2pulses.txt (see
// make_tape2pulses_reference.py there).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "signal/signal_support.h"
#include "tape/auxproc.h"
#include "tape/catalogue.h"

namespace {

// The reference: each block's pulses as tape2pulses gave them.
std::map<int, std::vector<TPulse>> ReadReference(const std::string& fileName) {
  std::map<int, std::vector<TPulse>> blocks;
  std::ifstream in(fileName);
  std::vector<TPulse>* pulses = nullptr;
  std::string word;
  while (in >> word) {
    if (word == "block") {
      int number = 0;
      in >> number;
      pulses = &blocks[number];
      continue;
    }
    int64_t length = 0, count = 0;
    int level = -1;
    char separator = 0;
    std::istringstream w(word);
    w >> length >> separator;
    if (separator == '@') w >> level >> separator;
    w >> count;
    if (level < 0) level = pulses->back().Level ^ 1;
    for (int64_t k = 0; k < count; ++k, level ^= 1) pulses->push_back({level, length});
  }
  return blocks;
}

// The times (in T-states from the start) at which the level changes.
std::vector<int64_t> Edges(const std::vector<TPulse>& pulses) {
  std::vector<int64_t> edges;
  int64_t time = 0;
  int level = -1;
  for (const TPulse& p : pulses) {
    if (p.TStates == 0) continue;  // no time at that level
    if (level >= 0 && p.Level != level) edges.push_back(time);
    level = p.Level;
    time += p.TStates;
  }
  return edges;
}

std::vector<int64_t> Edges(const Bytes& samples, int64_t before) {
  std::vector<int64_t> edges;
  for (int64_t k = 1; k < int64_t(samples.size()) && k < before; ++k)
    if (samples[k] != samples[k - 1]) edges.push_back(k);
  return edges;
}

int64_t Duration(const std::vector<TPulse>& pulses) {
  int64_t sum = 0;
  for (const TPulse& p : pulses) sum += p.TStates;
  return sum;
}

// Each sound block of the tape is played alone with its pause set to 0: the
// two programs shape a pause differently (here a 1 ms edge and then low, there
// one pulse at the toggled level), and begin and end a tape differently (the
// closing pause is left out here, and the first pulse is no edge). What
// remains, pilot, sync and data pulses of every kind, must put every level
// change at the same T-state, give or take one for the rounding of a sample
// grid of one sample per T-state.
TEST(PeerPulses, DataBlocksMatchWithinOneTState) {
  const bool mic = false;
  const std::string file = "tests/data/derived_zasm_tzx_without_csw.tzx";
  const std::map<int, std::vector<TPulse>> reference = ReadReference(file + ".tape2pulses.txt");
  ASSERT_GE(reference.size(), 19u);
  TTape tape;
  Load(tape, ReadFile(file));
  std::map<int, int> kinds;
  for (const auto& [block, pulses] : reference) {
    SCOPED_TRACE("block " + std::to_string(block));
    TTape alone;
    alone.NewTape();
    alone.InsertBlocksFrom(tape, block, 1, 0);
    const uint8_t id = alone.BlockId(1);
    ++kinds[id];
    const int pauseAt = id == idStandardSpeed     ? 0
                        : id == idTurboSpeed      ? 13
                        : id == idPureData        ? 5
                        : id == idGeneralizedData ? 4
                                                  : -1;
    if (pauseAt >= 0) PutU16(alone.Body(1) + pauseAt, 0);
    const Bytes samples = RenderSamples(alone, 3500000, mic);
    const std::vector<int64_t> want = Edges(pulses);
    const std::vector<int64_t> got = Edges(samples, Duration(pulses));
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k)
      ASSERT_LE(std::abs(got[k] - want[k]), 1) << "edge " << k << " of " << want.size();
  }
  // Every kind of sound block but direct and CSW recordings took part.
  for (const int id : {0x10, 0x11, 0x12, 0x13, 0x14, 0x19}) EXPECT_GT(kinds[id], 0) << id;
}

}  // namespace
