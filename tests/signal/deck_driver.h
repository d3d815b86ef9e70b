// Plays a tape through a TTapeDeck and the sound double, the way the deck
// window does but without real time: each tick the device plays a little
// over or under 50 ms of samples, so that refills fall anywhere in the
// looping buffer and often wrap round its end.
#pragma once

#include <sstream>

#include "signal/playback.h"
#include "signal/signal_support.h"
#include "signal/tape_deck.h"
#include "signal/wav.h"
#include "support/fake_sound_output.h"
#include "support/tape_builder.h"
#include "tape/settings.h"

// The samples of tape as a WAV file at 44 100 Hz holds them, through the
// MIC model (mic) or as a square wave.
inline Bytes WavSamples(const TTape& tape, bool mic) {
  std::stringstream out;
  RenderWav(tape, WavOptions(44100, mic), out, "memory.wav");
  const std::string file = out.str();
  const uint32_t size = uint8_t(file[40]) | uint8_t(file[41]) << 8 | uint8_t(file[42]) << 16 |
                        uint32_t(uint8_t(file[43])) << 24;
  return Bytes(file.begin() + 44, file.begin() + 44 + size);
}

class TDeckDriver {
 public:
  // Plays through the MIC model (mic) or as a square wave.
  explicit TDeckDriver(bool mic) : Mic(mic) {}

  TFakeSoundOutput Sound;
  TTapeDeck Deck{&Sound};
  TSignalShape Shape;  // of the next Start
  int Ticks = 0;

  // The rendering of the last Start.
  std::unique_ptr<TRenderSession> Session;

  // Starts playing tape from block start in a new session and shows the
  // deck; false when the deck closed at once.
  bool Start(const TTape& tape, int start = 1, TLineSelect track = {},
             const std::vector<int32_t>& lines = {}) {
    Thread.reset();
    Session = std::make_unique<TRenderSession>(tape, LiveOptions(Mic, {}, Shape));
    PrepareDeck(Deck, *Session, std::move(track), lines);
    Thread = StartPlayback(*Session, start);
    Ticks = 0;
    return Deck.FormShow();
  }
  // One timer tick after the device played about 50 ms.
  void Tick() {
    Sound.Advance(2205 + Jitter[size_t(Ticks) % std::size(Jitter)]);
    Deck.Timer1Timer();
    ++Ticks;
  }
  // Ticks until the deck closes (or a tick limit, as a test must end).
  void PlayToEnd(int limit = 100000) {
    while (!Deck.Closed() && Ticks < limit) Tick();
  }
  // Waits for the playback thread; rethrows its error.
  void Join() { Thread->Join(); }
  bool ThreadFinished() const { return Thread->Finished(); }

 private:
  const bool Mic;
  static constexpr int Jitter[] = {0, 37, -113, 211, -7, 5, 160, -90, 3, -205, 71};
  std::unique_ptr<TPlayThread> Thread;
};
