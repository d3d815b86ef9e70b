// What the undo history costs on the shared 20 000-block tape of about 16 MB:
// a Delete through the history (the snapshot of the side included), its Undo
// (the tape put back and described anew), and the memory one step holds,
// which tells how many such steps the 256 MB bound keeps.
#include <benchmark/benchmark.h>

#include "big_tape.h"
#include "silent_dialogs.h"
#include "ui/main_form.h"

namespace {

const std::string UndoFileName = "/tmp/vemblo-bench-undo.tzx";

bool OpenBig(TMainForm& form, benchmark::State& state) {
  WriteBigTape(UndoFileName);
  form.OpenInto(form.LeftWindow, form.RightWindow, UndoFileName);
  if (form.LeftTape.LastBlock > 0) return true;
  state.SkipWithError("the tape did not load");
  return false;
}

// Delete of the first line, the step recorded; undone outside the timing.
void DeleteThroughTheHistory(benchmark::State& state) {
  TSilentDialogs dialogs;
  TMainForm form(dialogs);
  if (!OpenBig(form, state)) return;
  form.SelectLine(form.LeftWindow, 0);
  double stepBytes = 0;
  for (auto _ : state) {
    form.DeleteBlocksCommand();
    state.PauseTiming();
    stepBytes = double(form.History.Bytes());
    form.Undo();
    form.SelectLine(form.LeftWindow, 0);
    state.ResumeTiming();
  }
  state.counters["step MB"] = stepBytes / (1 << 20);
  state.counters["steps in 256 MB"] = stepBytes > 0 ? double(THistory::DefaultLimit / size_t(stepBytes)) : 0;
}
BENCHMARK(DeleteThroughTheHistory)->Unit(benchmark::kMillisecond);

// Undo of that Delete; redone outside the timing.
void UndoADelete(benchmark::State& state) {
  TSilentDialogs dialogs;
  TMainForm form(dialogs);
  if (!OpenBig(form, state)) return;
  form.SelectLine(form.LeftWindow, 0);
  form.DeleteBlocksCommand();
  for (auto _ : state) {
    form.Undo();
    state.PauseTiming();
    form.Redo();
    state.ResumeTiming();
  }
  state.counters["blocks"] = form.LeftTape.LastBlock;
}
BENCHMARK(UndoADelete)->Unit(benchmark::kMillisecond);

}  // namespace
