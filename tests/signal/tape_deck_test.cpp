// Live playback through the tape deck and the sound double: what the device
// plays, the hand-over on every way playing ends, device failures, the trace
// and the tracked list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "deck_driver.h"
#include "signal_support.h"
#include "tape/errors.h"

namespace {

// A standard data block of n bytes after a pure tone: about 2.5 s plus 6 ms
// a byte.
Bytes ToneAndData(int n) {
  Bytes data(size_t(n) + 1, 0x5A);
  data[0] = 0xFF;
  return TapeBuilder().PureTone(2168, 1000).Standard(500, data).File();
}

TEST(TapeDeck, PlaysWhatAWavFileHoldsUpToTheClosingPause) {
  struct TCase {
    const char* Name;
    Bytes File;
    bool Mic;
    int MinWraps;  // refills that wrap round the looping buffer's end
  };
  const TCase cases[] = {
      {"short, square", ToneAndData(40), false, 0},
      {"short, MIC", ToneAndData(40), true, 0},
      {"twelve seconds, MIC", ToneAndData(1600), true, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool mic = c.Mic;
    TTape tape;
    Load(tape, c.File);
    const Bytes wav = WavSamples(tape, mic);
    const size_t signal = wav.size() - 44100;  // the WAV file's closing pause is 1 s

    TDeckDriver play(mic);
    ASSERT_TRUE(play.Start(tape));
    play.PlayToEnd();
    play.Join();
    EXPECT_TRUE(play.Deck.Closed());
    EXPECT_FALSE(play.Sound.Playing);
    EXPECT_EQ(play.Sound.LockCount, 0);
    EXPECT_GE(play.Sound.Wraps, c.MinWraps);
    // The deck closes at the first tick after the walk's 2.2 s pause was
    // rendered, which is at most two seconds ahead of the device.
    ASSERT_GE(play.Sound.Played.size(), signal + 44100 / 10);
    ExpectSameSamples(Bytes(play.Sound.Played.begin(), play.Sound.Played.begin() + std::ptrdiff_t(signal)),
                      Bytes(wav.begin(), wav.begin() + std::ptrdiff_t(signal)));
  }
}

TEST(TapeDeck, EveryWalkOfATapeStartsFromTheCircuitAtRest) {
  const bool mic = true;
  TTape tape;
  Load(tape, TapeBuilder().PureTone(1000, 50).File());
  // The circuit was just switched high (as at the start, or after a walk
  // cancelled in a high pulse); the walk after gives what any other walk of
  // the tape gives.
  TRenderSession session(tape, TRenderOptions{44100, true, false});
  session.Mic.Advance(1, 0.0001);
  const Bytes first = RenderSamples(session);
  session.Mic.Advance(1, 0.0001);
  session.Mic.Advance(0, 0.0003);
  EXPECT_EQ(RenderSamples(session), first);
  EXPECT_EQ(WavSamples(tape, mic), first);
  EXPECT_LT(first[1], 64);  // the first pulse goes high: the output swings down
}

TEST(TapeDeck, AnEmptyTapePlaysOnlyTheClosingPause) {
  const bool mic = false;
  TTape tape;
  tape.NewTape();
  const Bytes wav = WavSamples(tape, mic);  // its closing pause: 1 s
  TDeckDriver play(mic);
  ASSERT_TRUE(play.Start(tape));
  // 2.2 s of pause: two seconds at the show, the rest at a refill once
  // 0.2 s were heard; the deck closes at the next tick, whatever is still
  // to be heard.
  int doneAt = -1;
  while (!play.Deck.Closed() && play.Ticks < 1000) {
    play.Tick();
    if (doneAt < 0 && play.Session->PlayDone) doneAt = play.Ticks;
  }
  EXPECT_EQ(doneAt, DeckRefillTicks + 1);
  EXPECT_EQ(play.Ticks, doneAt + 1);
  play.Join();
  EXPECT_EQ(play.Sound.StopCount, 1);
  EXPECT_LT(play.Sound.Played.size(), 44100u);
  ExpectSameSamples(play.Sound.Played,
                    Bytes(wav.begin(), wav.begin() + std::ptrdiff_t(play.Sound.Played.size())));
  // Past the walk's end the last region is silence.
  const Bytes& staging = play.Deck.Staging();
  const int32_t end = 2200 * 441 / 10 - DeckBufferSize;
  ASSERT_GT(play.Deck.WriteCursor(), end);
  EXPECT_NE(staging[size_t(end) - 1], 128);
  EXPECT_TRUE(std::all_of(staging.begin() + end, staging.begin() + play.Deck.WriteCursor(),
                          [](uint8_t s) { return s == 128; }));
}

TEST(TapeDeck, CancelEndsTheThreadAndTheSoundAndTheTapePlaysAgain) {
  // Ticks before Cancel: -1 = after the walk's end was rendered and before
  // the deck saw it.
  for (const int ticks : {0, 1, 25, -1}) {
    SCOPED_TRACE(ticks);
    const bool mic = true;
    TTape tape;
    Load(tape, ToneAndData(400));
    TDeckDriver play(mic);
    ASSERT_TRUE(play.Start(tape));
    if (ticks >= 0) {
      while (play.Ticks < ticks) play.Tick();
    } else {
      while (!play.Session->PlayDone) play.Tick();
    }
    play.Deck.Button1Click();
    EXPECT_TRUE(play.Deck.Closed());
    EXPECT_FALSE(play.Deck.TimerEnabled());
    EXPECT_FALSE(play.Sound.Playing);
    play.Join();  // returns: nothing waits
    EXPECT_EQ(play.Session->PlayDone, ticks < 0);

    // The same tape and deck play again from the start, whole.
    ASSERT_TRUE(play.Start(tape));
    play.PlayToEnd();
    play.Join();
    EXPECT_TRUE(play.Session->PlayDone);
  }
}

TEST(TapeDeck, DeviceFailureClosesTheDeckAndReleasesTheThread) {
  for (const char* step : {"init", "format", "buffer"}) {
    SCOPED_TRACE(step);
    TTape tape;
    Load(tape, ToneAndData(4));
    TDeckDriver play(true);
    play.Sound.FailAt = step;
    EXPECT_FALSE(play.Start(tape));
    EXPECT_EQ(play.Deck.DeviceError(), "No sound device");
    EXPECT_TRUE(play.Deck.Closed());
    play.Join();
    EXPECT_TRUE(play.ThreadFinished());
    EXPECT_FALSE(play.Session->PlayDone);

    // The device is set up again at the next show.
    play.Sound.FailAt.clear();
    ASSERT_TRUE(play.Start(tape));
    EXPECT_EQ(play.Deck.DeviceError(), "");
    play.PlayToEnd();
    play.Join();
  }
}

TEST(TapeDeck, ThreadNeverShownADeckIsReleasedByJoin) {
  TTape tape;
  Load(tape, ToneAndData(4));
  TRenderSession session(tape, LiveOptions(false));
  auto thread = StartPlayback(session, 1);
  thread->Join();
  EXPECT_TRUE(thread->Finished());
  EXPECT_TRUE(session.CancelPlay);
}

TEST(TapeDeck, ConsistencyErrorStartsNothing) {
  TTape tape;
  Load(tape, TapeBuilder().PureTone(100, 1).Jump(0).File());
  TRenderSession session(tape, TRenderOptions{});
  EXPECT_THROW(StartPlayback(session, 1), EConvertError);
  EXPECT_FALSE(session.LiveMode);
}

TEST(TapeDeck, TraceShowsTheSamplesAheadOfThePlayPosition) {
  const bool mic = false;
  TTape tape;
  Load(tape, TapeBuilder().PureTone(2168, 4000).File());
  for (const auto& [width, height] : {std::pair{441, 64}, {3000, 100}, {1, 1}}) {
    SCOPED_TRACE(width);
    TDeckDriver play(mic);
    play.Deck.Resize(width, height);
    ASSERT_TRUE(play.Start(tape));
    play.Tick();
    std::set<int> rows, columns;
    const auto& pixels = play.Deck.Pixels();
    ASSERT_EQ(pixels.size(), size_t(width) * size_t(height));
    for (size_t k = 0; k < pixels.size(); ++k) {
      if (pixels[k] == DeckBackground) continue;
      ASSERT_EQ(pixels[k], DeckTraceColour);
      rows.insert(int(k) / width);
      columns.insert(int(k) % width);
    }
    // A square wave lies on the top (255) and bottom (0) rows; the points
    // spread over the whole width (one column a point when it is wider).
    EXPECT_EQ(rows, (std::set<int>{0, height - 1}));
    EXPECT_EQ(int(columns.size()), std::min(width, DeckTracePoints));
    play.Deck.Button1Click();
    play.Join();
  }
}

TEST(PrepareDeck, MapsEveryBlockToTheLineShowingIt) {
  TTape tape;
  Load(tape, TapeBuilder().Pause(1).Group("g").Pause(1).GroupEnd().Pause(1).Pause(1).File());
  TTapeDeck deck;
  TRenderSession session(tape, LiveOptions(false));
  // Lines: block 1, the collapsed group (blocks 2..4), block 5, block 6.
  PrepareDeck(deck, session, [](int) {}, {1, 2, 5, 6});
  EXPECT_EQ(deck.LineOfBlock, (std::vector<int32_t>{-1, 0, 1, 1, 1, 2, 3}));
  PrepareDeck(deck, session, {}, {1, 2, 5, 6});
  EXPECT_TRUE(deck.LineOfBlock.empty());
}

TEST(TapeDeck, TrackedListFollowsTheBlockBeingRendered) {
  const bool mic = false;
  TTape tape;
  // Tones of about 1.2 s: each is being rendered at some refill. Blocks 2..4
  // make one collapsed line.
  Load(tape, TapeBuilder()
                 .PureTone(2168, 2000)
                 .Group("g")
                 .PureTone(2168, 2000)
                 .GroupEnd()
                 .PureTone(2168, 2000)
                 .PureTone(2168, 2000)
                 .File());
  std::vector<int> lines;
  TDeckDriver play(mic);
  ASSERT_TRUE(play.Start(tape, 1, [&](int line) { lines.push_back(line); }, {1, 2, 5, 6}));
  play.PlayToEnd();
  play.Join();
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, -1}));
}

}  // namespace
