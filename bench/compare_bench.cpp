// Comparing tapes of the shared 20 000-block kind: a tape against a copy of
// itself (every block pairs with the next one on the right), against a copy
// with its first block removed, against a tape made from another seed (few
// blocks pair), and finding the matches of one block. A changed first data byte in every data block of
// the right tape is the slowest case: each left block searches all the rest.
#include <benchmark/benchmark.h>

#include "big_tape.h"
#include "tape/compare.h"
#include "tape/settings.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

bool LoadBig(TTape& tape, uint32_t seed, benchmark::State& state) {
  const std::string fileName = "/tmp/vemblo-bench-compare-" + std::to_string(seed) + ".tzx";
  const std::vector<uint8_t> bytes = MakeBigTape(20000, 16 << 20, seed);
  FILE* file = std::fopen(fileName.c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file != nullptr) std::fclose(file);
  TLoadResult loaded = LoadFromFile(fileName);
  tape = std::move(loaded.Tape);
  if (written && loaded.Code == TLoadCode::Loaded) return true;
  state.SkipWithError("the tape did not load");
  return false;
}

// Arguments: the right tape's seed (1 = the same tape), the block and the
// tape compare mode.
void CompareTapes(benchmark::State& state) {
  const TSettings modes{.BlockCompareMode = int(state.range(1)), .TapeCompareMode = int(state.range(2))};
  TTape left, right;
  if (!LoadBig(left, 1, state) || !LoadBig(right, uint32_t(state.range(0)), state)) return;
  TBlockLooks leftLooks, rightLooks;
  bool equal = false;
  for (auto _ : state) equal = CompareWith(left, leftLooks, right, rightLooks, modes);
  state.counters["equal"] = equal;
  state.counters["blocks"] = left.LastBlock;
}
BENCHMARK(CompareTapes)
    ->Args({1, 0, 0})
    ->Args({1, 2, 2})
    ->Args({2, 0, 0})
    ->Args({2, 2, 2})
    ->Unit(benchmark::kMillisecond);

void CompareWithoutFirstBlock(benchmark::State& state) {
  const TSettings modes;
  TTape left, right;
  if (!LoadBig(left, 1, state) || !LoadBig(right, 1, state)) return;
  left.DeleteBlocks(1, 1);
  TBlockLooks leftLooks, rightLooks;
  for (auto _ : state) benchmark::DoNotOptimize(CompareWith(left, leftLooks, right, rightLooks, modes));
}
BENCHMARK(CompareWithoutFirstBlock)->Unit(benchmark::kMillisecond);

// Every data block of the right tape has its first data byte changed, so no
// left data block finds its counterpart: each searches the whole rest of the
// right tape, the slowest case of the greedy alignment.
void CompareAgainstChangedData(benchmark::State& state) {
  const TSettings modes{.BlockCompareMode = int(state.range(0))};
  TTape left, right;
  if (!LoadBig(left, 1, state) || !LoadBig(right, 1, state)) return;
  for (int i = 1; i <= right.LastBlock; ++i) {
    const uint8_t id = right.BlockId(i);
    if (id != 0x10 && id != 0x11 && id != 0x14) continue;
    const TDataLocation where = right.LocateData(i);
    if (where.StoredBytes() > 0) right.Image[where.DataOffset] ^= 0x5A;
  }
  TBlockLooks leftLooks, rightLooks;
  bool equal = false;
  for (auto _ : state) equal = CompareWith(left, leftLooks, right, rightLooks, modes);
  state.counters["equal"] = equal;
}
BENCHMARK(CompareAgainstChangedData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FindMatchesOfOneBlock(benchmark::State& state) {
  const int blockMode = int(state.range(0));
  TTape tape;
  if (!LoadBig(tape, 1, state)) return;
  TBlockLooks looks;
  int count = 0;
  for (auto _ : state) count = FindMatches(tape, looks, tape.LastBlock / 2, tape, looks, true, blockMode);
  state.counters["matches"] = count;
}
BENCHMARK(FindMatchesOfOneBlock)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
