// The Data Window model over a 600 000-byte joined selection (100 selected
// standard blocks of 6000 bytes): opening it, switching to each view and back
// to the dump, and one page step in the dump with the page's lines drawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"
#include "views/data_window.h"
#include "views/data_window_open.h"

namespace {

constexpr int Blocks = 100;
constexpr int BlockBytes = 6000;
constexpr int PageLines = 40;

// A tape of Blocks standard blocks, every one selected.
TTape& JoinedTape() {
  static TTape tape;
  static bool made = false;
  if (!made) {
    made = true;
    std::vector<uint8_t> file = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
    std::mt19937 random(6912);
    for (int b = 0; b < Blocks; ++b) {
      file.insert(file.end(), {0x10, 0xE8, 0x03, uint8_t(BlockBytes & 0xFF), uint8_t(BlockBytes >> 8)});
      for (int i = 0; i < BlockBytes; ++i) file.push_back(uint8_t(random()));
    }
    const std::string name = "/tmp/vemblo_data_window_bench.tzx";
    FILE* out = std::fopen(name.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    tape = LoadFromFile(name).Tape;
    std::remove(name.c_str());
  }
  return tape;
}

// Every block of JoinedTape() selected.
const TBlockLooks& AllSelected() {
  static const TBlockLooks looks(size_t(JoinedTape().LastBlock) + 1, TBlockLook{bfSelected, 0, {}});
  return looks;
}

void Open(TDataW& window) {
  OpenSelectedData(window, JoinedTape(), JoinSelected(JoinedTape(), AllSelected(), 0, 0));
  window.PageLines = PageLines;
  window.RefreshView();
}

void BM_OpenJoined600K(benchmark::State& state) {
  for (auto _ : state) {
    TDataW window;
    window.ShowHex = true;
    Open(window);
    benchmark::DoNotOptimize(window.VisibleLength);
  }
}
BENCHMARK(BM_OpenJoined600K)->Unit(benchmark::kMillisecond);

// To the view given and back to the dump.
void BM_ViewAndBack(benchmark::State& state) {
  TDataW window;
  window.ShowHex = true;
  Open(window);
  window.ProgAddress = 16384;
  window.VarsAddress = 30000;
  window.DisLength = 4096;
  const int view = int(state.range(0));
  for (auto _ : state) {
    window.ViewChange(view);
    window.ViewChange(dvDump);
    benchmark::DoNotOptimize(window.TextLines.data());
  }
  state.SetLabel(window.ViewList.Items[size_t(view)]);
}
BENCHMARK(BM_ViewAndBack)->DenseRange(dvScreen, dvSystemVariables)->Unit(benchmark::kMillisecond);

void BM_DumpPageStep(benchmark::State& state) {
  TDataW window;
  window.ShowHex = true;
  Open(window);
  for (auto _ : state) {
    window.DumpKeyDown(window.Cursor + 16 * PageLines < window.VisibleLength ? TDumpKey::PageDown
                                                                             : TDumpKey::Home);
    for (int line = window.DumpSelectedLine; line < window.DumpSelectedLine + PageLines; ++line)
      benchmark::DoNotOptimize(window.DumpLine(line));
  }
}
BENCHMARK(BM_DumpPageStep)->Unit(benchmark::kMicrosecond);

}  // namespace
