// Writing a five-minute tape of standard speed blocks as PZX (a walk of all
// its pulses) and reading that PZX file back into blocks. The counter
// real_time tells how many times faster than the tape plays the work runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "long_tape.h"
#include "signal/pzx_write.h"
#include "tape/pzx_read.h"
#include "tape/tape_length.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

const TTape& FiveMinuteTape() {
  static const TTape tape = [] {
    const std::string fileName = "/tmp/vemblo-bench-pzx-five-minutes.tzx";
    const std::vector<uint8_t> bytes = MakeLongTape(300);
    std::ofstream(fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TLoadResult loaded = LoadFromFile(fileName);
    if (loaded.Code != TLoadCode::Loaded) std::fprintf(stderr, "the tape did not load\n");
    return std::move(loaded.Tape);
  }();
  return tape;
}

void Counters(benchmark::State& state, const TTape& tape) {
  const double tapeSeconds = TapeLength(tape) / 3500000;
  state.counters["real_time"] =
      benchmark::Counter(tapeSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WritePzx(benchmark::State& state) {
  const TTape& tape = FiveMinuteTape();
  for (auto _ : state) benchmark::DoNotOptimize(PzxImage(tape));
  Counters(state, tape);
}

void BM_ReadPzx(benchmark::State& state) {
  const TTape& tape = FiveMinuteTape();
  const std::vector<uint8_t> pzx = PzxImage(tape);
  for (auto _ : state) {
    TTape back;
    back.NewTape();
    if (ReadPzx(back, pzx, MaxImageSize) != TLoadCode::Loaded) state.SkipWithError("not read");
    benchmark::DoNotOptimize(back.Image.data());
  }
  Counters(state, tape);
  state.counters["pzx_bytes"] = double(pzx.size());
}

BENCHMARK(BM_WritePzx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPzx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
