// Opening a large tape into a tape list: reading the file, describing every
// block (checksums under the tape's Decode info records included) and
// building the lines, as the Open command does before it shows the tape.
#include <benchmark/benchmark.h>

#include "big_tape.h"
#include "silent_dialogs.h"
#include "ui/main_form.h"

namespace {

const std::string FileName = "/tmp/vemblo-bench-open.tzx";

void OpenBigTape(benchmark::State& state) {
  WriteBigTape(FileName);
  TSilentDialogs dialogs;
  TMainForm form(dialogs);
  for (auto _ : state) {
    // LoadFile reads the file, redescribes every block and rebuilds the lines.
    if (form.LeftWindow.LoadFile(FileName) != TLoadCode::Loaded) state.SkipWithError("the tape did not load");
    benchmark::DoNotOptimize(form.LeftWindow.LineBlocks.data());
  }
  state.counters["blocks"] = form.LeftTape.LastBlock;
  state.counters["lines"] = form.LeftWindow.LineCount;
  state.counters["MB"] = double(form.LeftTape.Image.size()) / (1 << 20);
}
BENCHMARK(OpenBigTape)->Unit(benchmark::kMillisecond);

void RedescribeBigTape(benchmark::State& state) {
  WriteBigTape(FileName);
  TSilentDialogs dialogs;
  TMainForm form(dialogs);
  if (form.LeftWindow.LoadFile(FileName) != TLoadCode::Loaded) state.SkipWithError("the tape did not load");
  for (auto _ : state) {
    form.LeftWindow.Redescribe(true);
    benchmark::DoNotOptimize(form.LeftWindow.Descriptions.data());
  }
}
BENCHMARK(RedescribeBigTape)->Unit(benchmark::kMillisecond);

}  // namespace
