// Rendering a five-minute tape of standard speed blocks into a WAV stream at
// 44 100 Hz, through the MIC model and as a square wave. The counter
// real_time tells how many times faster than the tape plays the rendering
// runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <ostream>

#include "long_tape.h"
#include "signal/wav.h"
#include "tape/tape_length.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

// A stream that keeps nothing, so that only the rendering is measured; it
// follows the write position for the header's seeks.
class TDiscard : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    Position += n;
    End = std::max(End, Position);
    return n;
  }
  int_type overflow(int_type c) override {
    xsputn(nullptr, 1);
    return c;
  }
  pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
    Position = (dir == std::ios::beg ? 0 : dir == std::ios::cur ? Position : End) + off;
    return Position;
  }
  pos_type seekpos(pos_type pos, std::ios::openmode mode) override {
    return seekoff(pos, std::ios::beg, mode);
  }

 private:
  std::streamsize Position = 0, End = 0;
};

TTape& FiveMinuteTape() {
  static TTape tape;
  if (tape.LastBlock == 0) {
    const std::string fileName = "/tmp/vemblo-bench-five-minutes.tzx";
    const std::vector<uint8_t> bytes = MakeLongTape(300);
    std::ofstream(fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TLoadResult loaded = LoadFromFile(fileName);
    if (loaded.Code != TLoadCode::Loaded) std::fprintf(stderr, "the tape did not load\n");
    tape = std::move(loaded.Tape);
  }
  return tape;
}

void Render(benchmark::State& state, bool mic) {
  const TTape& tape = FiveMinuteTape();
  for (auto _ : state) {
    TDiscard sink;
    std::ostream out(&sink);
    RenderWav(tape, TRenderOptions{44100, mic, false}, out, "bench.wav");
  }
  const double tapeSeconds = TapeLength(tape) / 3500000;
  state.counters["real_time"] =
      benchmark::Counter(tapeSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["tape_s"] = tapeSeconds;
}

void BM_RenderWavMic(benchmark::State& state) { Render(state, true); }
void BM_RenderWavSquare(benchmark::State& state) { Render(state, false); }

BENCHMARK(BM_RenderWavMic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderWavSquare)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
