// Loading a large TZX file from disk (the page cache, after the first run).
#include <benchmark/benchmark.h>

#include "big_tape.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

void LoadBigTape(benchmark::State& state) {
  const std::string fileName = "/tmp/vemblo-bench-big.tzx";
  WriteBigTape(fileName);
  TTape tape;
  for (auto _ : state) {
    TLoadResult loaded = LoadFromFile(fileName);
    if (loaded.Code != TLoadCode::Loaded) state.SkipWithError("the tape did not load");
    tape = std::move(loaded.Tape);
    benchmark::DoNotOptimize(tape.Blocks.data());
  }
  state.counters["blocks"] = tape.LastBlock;
  state.counters["MB"] = double(tape.Image.size()) / (1 << 20);
}
BENCHMARK(LoadBigTape)->Unit(benchmark::kMillisecond);

}  // namespace
