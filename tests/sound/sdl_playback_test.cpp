// Live playback through SDL2's "disk" driver, which writes every sample the
// device consumed to a file: the deck, the SDL output and the playback
// thread together play what a WAV file of the tape holds. The driver plays in
// real time, so these tapes are short (3 and 7 seconds); the deck's logic is
// covered without real time through the sound double.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "signal/deck_driver.h"
#include "signal/signal_support.h"
#include "sound/sdl_sound_output.h"

namespace {

// The samples from the first that is not the centre line: the device writes
// silence before it plays, and a walk may start on the centre line too.
Bytes FromFirstSwing(const Bytes& samples) {
  const auto first = std::find_if(samples.begin(), samples.end(), [](uint8_t s) { return s != 128; });
  return Bytes(first, samples.end());
}

TEST(SdlPlayback, TheDeviceConsumesWhatAWavFileHolds) {
  struct TCase {
    const char* Name;
    int Bytes;  // data bytes after the 2.5 s tone
    bool Mic;
    int MinWraps;
  };
  const TCase cases[] = {{"3 s, square", 40, false, 0}, {"7 s, MIC", 700, true, 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool mic = c.Mic;
    TempDir dir;
    const std::string raw = dir.Path("device.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    Bytes data(size_t(c.Bytes) + 1, 0xA5);
    data[0] = 0xFF;
    TTape tape;
    Load(tape, TapeBuilder().PureTone(2168, 4000).Standard(500, data).File());
    const Bytes wav = WavSamples(tape, mic);
    int wraps = 0;
    {
      TSdlSoundOutput sound;
      TTapeDeck deck(&sound);
      TRenderSession session(tape, LiveOptions(c.Mic));
      PrepareDeck(deck, session, {}, {});
      const auto thread = StartPlayback(session, 1);
      ASSERT_TRUE(deck.FormShow()) << deck.DeviceError();
      auto next = std::chrono::steady_clock::now();
      int32_t last = 0;
      while (!deck.Closed()) {
        next += std::chrono::milliseconds(DeckTickMs);
        std::this_thread::sleep_until(next);
        deck.Timer1Timer();
        if (deck.WriteCursor() < last) ++wraps;
        last = deck.WriteCursor();
      }
      thread->Join();
    }  // closing the device ends the file
    EXPECT_GE(wraps, c.MinWraps);
    const Bytes played = FromFirstSwing(ReadFile(raw));
    const Bytes expected = FromFirstSwing(Bytes(wav.begin(), wav.end() - 44100));  // less the 1 s pause
    ASSERT_GE(played.size(), expected.size());
    ExpectSameSamples(Bytes(played.begin(), played.begin() + std::ptrdiff_t(expected.size())), expected);
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Paused, the device writes silence; resumed, it goes on with the very next
// sample. A square wave never sits on the centre line, so taking the
// silence out leaves exactly what a WAV file holds.
TEST(SdlPlayback, PauseAndResumeAreSampleExact) {
  TempDir dir;
  const std::string raw = dir.Path("device.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  TTape tape;
  Load(tape, TapeBuilder().PureTone(2168, 2500).PureTone(1000, 1500).File());
  const Bytes wav = WavSamples(tape, false);
  const Bytes expected(wav.begin(), wav.end() - 44100);  // less the 1 s pause
  {
    TSdlSoundOutput sound;
    TTapeDeck deck(&sound);
    TRenderSession session(tape, LiveOptions(false));
    PrepareDeck(deck, session, {}, {});
    const auto thread = StartPlayback(session, 1);
    ASSERT_TRUE(deck.FormShow()) << deck.DeviceError();
    auto next = std::chrono::steady_clock::now();
    for (int tick = 0; !deck.Closed(); ++tick) {
      next += std::chrono::milliseconds(DeckTickMs);
      std::this_thread::sleep_until(next);
      deck.Timer1Timer();
      // Paused for 0.4 s twice, once across a refill.
      if (tick == 7 || tick == 15 || tick == 23 || tick == 31) deck.PauseResume();
    }
    thread->Join();
  }
  const Bytes played = ReadFile(raw);
  Bytes signal;
  std::copy_if(played.begin(), played.end(), std::back_inserter(signal), [](uint8_t s) { return s != 128; });
  ASSERT_GE(signal.size(), expected.size());
  ExpectSameSamples(Bytes(signal.begin(), signal.begin() + std::ptrdiff_t(expected.size())), expected);
  // The pauses were heard as silence amid the signal.
  const auto first = std::find_if(played.begin(), played.end(), [](uint8_t s) { return s != 128; });
  const auto silent = std::count(first, first + std::ptrdiff_t(expected.size()), uint8_t(128));
  EXPECT_GT(silent, 44100 * 6 / 10);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlPlayback, AMissingDriverIsADeviceError) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  TTape tape;
  Load(tape, TapeBuilder().PureTone(2168, 10).File());
  TSdlSoundOutput sound;
  TTapeDeck deck(&sound);
  TRenderSession session(tape, LiveOptions(false));
  PrepareDeck(deck, session, {}, {});
  const auto thread = StartPlayback(session, 1);
  EXPECT_FALSE(deck.FormShow());
  EXPECT_NE(deck.DeviceError(), "");
  thread->Join();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
