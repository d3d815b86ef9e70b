// The consistency check and the version requirement over the large tape
// (about 20 000 blocks, 16 MB): they run after every load and before every
// save and play.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "big_tape.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

void CheckBigTape(benchmark::State& state) {
  const std::string file = "/tmp/vemblo-bench-big.tzx";
  WriteBigTape(file);
  TLoadResult loaded = LoadFromFile(file);
  TTape& tape = loaded.Tape;
  if (loaded.Code != TLoadCode::Loaded) state.SkipWithError("the tape did not load");
  int minor = 0;
  for (auto _ : state) {
    try {
      CheckConsistency(tape, TRadix{}, 1);
    } catch (const EConvertError& e) {
      state.SkipWithError(e.what());
      break;
    }
    minor = RequiredMinor(tape).Minor;
    benchmark::DoNotOptimize(minor);
  }
  state.counters["blocks"] = tape.LastBlock;
  state.counters["minor"] = minor;
}
BENCHMARK(CheckBigTape)->Unit(benchmark::kMillisecond);

}  // namespace
