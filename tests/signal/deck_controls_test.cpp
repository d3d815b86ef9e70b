// The deck's controls through the sound double: pause and resume lose and
// repeat no sample, a skip lands on the block's first sample with the walk's
// flow state, Pause at Stop the tape stops at the block, and the status
// tells what is heard.
#include <gtest/gtest.h>

#include "deck_driver.h"
#include "signal_support.h"

namespace {

// The first n samples of samples.
Bytes Head(const Bytes& samples, size_t n) {
  return Bytes(samples.begin(), samples.begin() + std::ptrdiff_t(n));
}
Bytes Tail(const Bytes& samples, size_t from) {
  return Bytes(samples.begin() + std::ptrdiff_t(from), samples.end());
}

// Ticks until the block heard is block (or a limit).
void TickUntilHeard(TDeckDriver& play, int32_t block) {
  for (int k = 0; k < 2000 && play.Deck.HeardBlock() != block && !play.Deck.Closed(); ++k) play.Tick();
}

// Plays to the end and expects what the device played from sample before on
// to be file (a rendering with its one-second closing pause) up to that pause.
void PlaysOnAs(TDeckDriver& play, size_t before, const Bytes& file) {
  play.PlayToEnd();
  play.Join();
  const size_t signal = file.size() - 44100;
  const Bytes after = Tail(play.Sound.Played, before);
  ASSERT_GE(after.size(), signal);
  ExpectSameSamples(Head(after, signal), Head(file, signal));
}

// Pulse lengths of tones that are told apart by their sound.
constexpr uint16_t ToneA = 2168, ToneB = 1500, ToneC = 1000;

TEST(DeckControls, PauseAndResumeLoseAndRepeatNoSample) {
  for (const bool mic : {false, true}) {
    SCOPED_TRACE(mic);
    TTape tape;
    Load(tape, TapeBuilder().PureTone(ToneA, 1000).PureTone(ToneB, 2000).PureTone(ToneC, 2600).File());
    const Bytes wav = WavSamples(tape, mic);
    TDeckDriver play(mic);
    ASSERT_TRUE(play.Start(tape));
    // Pauses across refill ticks and past the walk's end: the deck waits.
    for (const int pauseAt : {3, 17, 40}) {
      while (play.Ticks < pauseAt) play.Tick();
      play.Deck.PauseResume();
      ASSERT_TRUE(play.Deck.Paused());
      EXPECT_FALSE(play.Sound.Playing);
      const size_t heard = play.Sound.Played.size();
      for (int k = 0; k < 25; ++k) play.Tick();
      EXPECT_EQ(play.Sound.Played.size(), heard);  // silence while paused
      EXPECT_FALSE(play.Deck.Closed());
      play.Deck.PauseResume();
      EXPECT_TRUE(play.Sound.Playing);
    }
    play.PlayToEnd();
    play.Join();
    const size_t signal = wav.size() - 44100;
    ASSERT_GE(play.Sound.Played.size(), signal);
    ExpectSameSamples(Head(play.Sound.Played, signal), Head(wav, signal));
  }
}

// Next lands on the first sample of the next block that makes sound: what is
// heard from there on is the plain rendering from that block.
TEST(DeckControls, NextAndPreviousLandOnTheBlocksFirstSample) {
  TTape tape;
  Load(tape, TapeBuilder()
                 .PureTone(ToneA, 2000)
                 .Pause(100)
                 .Text("between")
                 .PureTone(ToneB, 2000)
                 .PureTone(ToneC, 2000)
                 .File());
  struct TCase {
    const char* Name;
    int32_t HeardAt;  // the block being heard at the skip
    bool Next;
    int32_t LandsOn;
  };
  for (const TCase& c : {TCase{"next over a pause and a text", 1, true, 4}, TCase{"next", 4, true, 5},
                         TCase{"previous", 5, false, 4}, TCase{"previous over silence", 4, false, 1},
                         TCase{"previous at the first", 1, false, 1}}) {
    SCOPED_TRACE(c.Name);
    TDeckDriver play(false);
    ASSERT_TRUE(play.Start(tape));
    TickUntilHeard(play, c.HeardAt);
    play.Tick();
    ASSERT_EQ(play.Deck.HeardBlock(), c.HeardAt);
    const size_t before = play.Sound.Played.size();
    c.Next ? play.Deck.NextBlock() : play.Deck.PreviousBlock();
    EXPECT_EQ(play.Deck.HeardBlock(), c.LandsOn);
    PlaysOnAs(play, before, RenderSamples(tape, 44100, false, c.LandsOn));
  }
}

// A skip takes the flow state the walk had: Next inside a loop's first pass
// lands on the same block in the second pass, and the loop plays on.
TEST(DeckControls, SkipKeepsTheLoopInProgress) {
  TTape tape;
  Load(tape, TapeBuilder().Loop(3).PureTone(ToneA, 2000).LoopEnd().PureTone(ToneB, 1000).File());
  TTape unrolled;
  Load(unrolled, TapeBuilder().PureTone(ToneA, 2000).PureTone(ToneA, 2000).PureTone(ToneB, 1000).File());
  TDeckDriver play(false);
  ASSERT_TRUE(play.Start(tape));
  TickUntilHeard(play, 2);
  play.Tick();
  const size_t before = play.Sound.Played.size();
  play.Deck.NextBlock();
  EXPECT_EQ(play.Deck.HeardBlock(), 2);
  PlaysOnAs(play, before, RenderSamples(unrolled, 44100, false));
}

TEST(DeckControls, PauseAtStopTheTapeWaitsThereForResume) {
  TTape tape;
  Load(tape, TapeBuilder().PureTone(ToneA, 1500).Pause(0).PureTone(ToneB, 3000).File());
  TTape first;
  Load(first, TapeBuilder().PureTone(ToneA, 1500).File());
  const Bytes wav = WavSamples(tape, true);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    TDeckDriver play(true);
    play.Deck.PauseAtStop = on;
    ASSERT_TRUE(play.Start(tape));
    while (!play.Deck.Paused() && !play.Deck.Closed()) play.Tick();
    if (!on) {
      EXPECT_TRUE(play.Deck.Closed());
      play.Join();
      continue;
    }
    // Paused at the first sample after the tone: nothing of the next tone
    // was played.
    const size_t stop = RenderSamples(first, 44100, true).size() - 44100;
    EXPECT_EQ(play.Deck.HeardSample(), int64_t(stop));
    EXPECT_EQ(play.Deck.HeardBlock(), 3);  // the stop plays nothing
    // The device got silence from there up to the tick that paused.
    const size_t atPause = play.Sound.Played.size();
    ASSERT_GE(atPause, stop);
    EXPECT_LT(atPause - stop, 2205u + 211u);
    for (int k = 0; k < 50; ++k) play.Tick();
    EXPECT_TRUE(play.Deck.Paused());
    EXPECT_EQ(play.Sound.Played.size(), atPause);
    play.Deck.PauseResume();
    play.PlayToEnd();
    play.Join();
    const size_t signal = wav.size() - 44100;
    const Bytes expected = Head(wav, stop) + Bytes(atPause - stop, 128) + Tail(Head(wav, signal), stop);
    ASSERT_GE(play.Sound.Played.size(), expected.size());
    ExpectSameSamples(Head(play.Sound.Played, expected.size()), expected);
  }
}

TEST(DeckControls, StatusTellsTheBlockAndTimeHeard) {
  TTape tape;
  Load(tape, TapeBuilder().PureTone(ToneA, 3000).PureTone(ToneB, 3000).File());
  TDeckDriver play(true);
  play.Shape.Speed = 110;
  ASSERT_TRUE(play.Start(tape));
  EXPECT_EQ(play.Deck.HeardBlock(), 1);
  const double total = (3000.0 * ToneA + 3000.0 * ToneB) / 3500000 + 2.2;
  EXPECT_DOUBLE_EQ(play.Deck.TotalSeconds(), total * 100 / 110);
  TickUntilHeard(play, 2);
  for (int k = 0; k < 5; ++k) play.Tick();
  EXPECT_NEAR(play.Deck.ElapsedSeconds(), double(play.Sound.Played.size()) / 44100, 0.001);
  // The shape changes what is rendered from then on.
  play.Deck.SetShape({.Volume = 0});
  for (int k = 0; k < 60; ++k) play.Tick();
  EXPECT_EQ(play.Sound.Played.back(), 128);
  play.Deck.Button1Click();
  play.Join();
}

}  // namespace
