// Live playback without a sound card: the deck and the playback thread over
// a sound output that plays only when told. PlaybackShare walks a minute of
// standard speed blocks through the MIC model the way the deck asks for it
// (two seconds, then every half second what was heard) and reports the
// share of one core that a second of sound costs (share_percent: the wall
// time of both threads, which take turns, over the sound's length). RefillTick
// times the deck's busiest tick: half a second rendered and copied into the
// looping buffer, and the trace drawn; plain (argument 0) and with every
// option of the deck on (1: inverted, at 60 % volume and 107 % speed,
// pausing at Stop the tape blocks), from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "../tests/support/fake_sound_output.h"
#include "long_tape.h"
#include "signal/playback.h"
#include "signal/tape_deck.h"
#include "tape/tape_length.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

TTape& MinuteTape() {
  static TTape tape;
  if (tape.LastBlock == 0) {
    const std::string fileName = "/tmp/vemblo-bench-one-minute.tzx";
    const std::vector<uint8_t> bytes = MakeLongTape(60);
    std::ofstream(fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TLoadResult loaded = LoadFromFile(fileName);
    if (loaded.Code != TLoadCode::Loaded) std::fprintf(stderr, "the tape did not load\n");
    tape = std::move(loaded.Tape);
  }
  return tape;
}

// A deck playing the tape from its start.
struct TPlaying {
  TFakeSoundOutput Sound;
  TTapeDeck Deck{&Sound};
  std::unique_ptr<TPlayThread> Thread;
  TRenderSession Session;
  explicit TPlaying(const TTape& tape, bool everyOption = false)
      : Session(tape, LiveOptions(true, {}, everyOption ? TSignalShape{true, 60, 107} : TSignalShape{})) {
    PrepareDeck(Deck, Session, {}, {});
    Deck.PauseAtStop = everyOption;
    Thread = StartPlayback(Session, 1);
    Deck.FormShow();
  }
  ~TPlaying() {
    Deck.Button1Click();
    Thread->Join();
  }
  // The device plays 50 ms, then the timer ticks.
  void Tick() {
    Sound.Advance(2205);
    Deck.Timer1Timer();
  }
};

void PlaybackShare(benchmark::State& state) {
  const TTape& tape = MinuteTape();
  const double seconds = TapeLength(tape) / 3500000 + 1.2;
  for (auto _ : state) {
    TPlaying playing(tape);
    while (!playing.Deck.Closed()) playing.Tick();
  }
  state.counters["share_percent"] = benchmark::Counter(
      double(state.iterations()) * seconds / 100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlaybackShare)->Unit(benchmark::kMillisecond)->UseRealTime();

void RefillTick(benchmark::State& state) {
  const TTape& tape = MinuteTape();
  const bool everyOption = state.range(0) != 0;
  state.SetLabel(everyOption ? "every option on" : "plain");
  auto playing = std::make_unique<TPlaying>(tape, everyOption);
  for (auto _ : state) {
    state.PauseTiming();
    if (playing->Deck.Closed()) {
      playing.reset();  // one playing of a tape at a time
      playing = std::make_unique<TPlaying>(tape, everyOption);
    }
    // The deck refills on the first tick after its show and on every 10th
    // after that: this tick is one of them.
    playing->Sound.Advance(2205);
    state.ResumeTiming();
    playing->Deck.Timer1Timer();
    state.PauseTiming();
    // The nine ticks that only draw, so that the next timed tick refills.
    for (int k = 1; k < DeckRefillTicks && !playing->Deck.Closed(); ++k) playing->Tick();
    state.ResumeTiming();
  }
}
// Each iteration sets up a deck outside the timing; a fixed count keeps the run
// short (the measured part alone would ask for millions of iterations).
BENCHMARK(RefillTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace
