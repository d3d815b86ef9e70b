// Moving and deleting a run of 500 blocks of the shared 20 000-block tape, as
// a drag of a large selection does. Each iteration starts from the same tape:
// the edit is undone outside the timing.
#include <benchmark/benchmark.h>

#include "big_tape.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

constexpr int RunLength = 500;

// The run starts at block 1, so that the whole image moves.
constexpr int RunStart = 1;

bool LoadBig(TTape& tape, benchmark::State& state) {
  const std::string fileName = "/tmp/vemblo-bench-big.tzx";
  WriteBigTape(fileName);
  TLoadResult loaded = LoadFromFile(fileName);
  tape = std::move(loaded.Tape);
  if (loaded.Code == TLoadCode::Loaded) return true;
  state.SkipWithError("the tape did not load");
  return false;
}

void MoveRunToEnd(benchmark::State& state) {
  TTape tape;
  if (!LoadBig(tape, state)) return;
  for (auto _ : state) {
    tape.MoveBlocks(RunStart, 0, RunLength);
    benchmark::DoNotOptimize(tape.Image.data());
    state.PauseTiming();
    tape.MoveBlocks(tape.LastBlock - RunLength + 1, RunStart, RunLength);
    state.ResumeTiming();
  }
  state.counters["blocks"] = tape.LastBlock;
  state.counters["MB"] = double(tape.Image.size()) / (1 << 20);
}
BENCHMARK(MoveRunToEnd)->Unit(benchmark::kMillisecond);

void DeleteRun(benchmark::State& state) {
  TTape tape;
  if (!LoadBig(tape, state)) return;
  TTape run;
  run.NewTape();
  run.InsertBlocksFrom(tape, RunStart, RunLength, 0);
  for (auto _ : state) {
    tape.DeleteBlocks(RunStart, RunLength);
    benchmark::DoNotOptimize(tape.Image.data());
    state.PauseTiming();
    tape.InsertBlocksFrom(run, 1, RunLength, RunStart);
    state.ResumeTiming();
  }
  state.counters["blocks"] = tape.LastBlock;
  state.counters["MB"] = double(tape.Image.size()) / (1 << 20);
}
BENCHMARK(DeleteRun)->Unit(benchmark::kMillisecond);

}  // namespace
