// Tapes rendered by our own WAV rendering, spoiled the ways real cassettes
// and their recording spoil them, decoded back: every data block must come
// back byte for byte, and nothing else may read as data.
#include <gtest/gtest.h>

#include "recording/recording.h"
#include "recording/report.h"
#include "recording_support.h"
#include "support/tape_from_bytes.h"

namespace {

// Loads the tape file and decodes the recording, then compares the data blocks of both. The ASSERT
// only leaves this helper, so a caller's loop still goes on to its next case after a tape that
// does not load.
void ExpectSameData(const std::string& tapeFile, const std::string& recording, const std::string& what,
                    TChannelChoice channel = TChannelChoice::Auto) {
  TTape original;
  ASSERT_EQ(LoadInto(original, tapeFile), 0);
  const TDecodedRecording decoded = DecodeRecording(recording, TRecordingOptions{channel, false});
  std::string report;
  for (const std::string& line : RecordingReport(decoded)) report += line + "\n";
  EXPECT_EQ(decoded.BadBlocks(), 0) << what << "\n" << report;
  // Vector equality covers the number and order of the blocks as well as bytes and used bits, so a
  // block read out of a tone or noise fails here even when BadBlocks is 0.
  EXPECT_EQ(DataBlocks(decoded.Tape), DataBlocks(original)) << what << "\n" << report;
}

struct TRendering {
  int Rate;
  bool Mic;
};

TEST(RecordingRoundTrip, CleanRenderingsOfBothShapesAtSeveralRates) {
  TempDir dir;
  const std::string tape = dir.Path("short.tzx");
  WriteFile(tape, ShortTape());
  // Shapes and rates are paired, not fully crossed: 22050 Hz gets both shapes, since it leaves the
  // fewest samples per pulse, and the higher rates get one each.
  for (const TRendering r : {TRendering{22050, true}, TRendering{22050, false}, TRendering{44100, true},
                             TRendering{48000, false}, TRendering{96000, true}}) {
    const std::string wav = dir.Path("r.wav");
    Render(tape, wav, r.Rate, r.Mic);
    ExpectSameData(tape, wav, std::to_string(r.Rate) + (r.Mic ? " MIC" : " square"));
  }
}

TEST(RecordingRoundTrip, RealTapesFromTheirRenderings) {
  TempDir dir;
  // The paths are relative, so the test needs a working directory that contains tests/data.
  for (const char* tape : {"tests/data/zxsp_currah_uspeech_tests.tap", "tests/data/zesarux_elautobus.tzx"}) {
    const std::string wav = dir.Path("r.wav");
    Render(tape, wav, 44100, true);
    ExpectSameData(tape, wav, tape);
  }
}

// Effects may hold several words, such as an effect and its argument. In the remix entries 0 gives
// a silent output channel and 1 copies the first input channel, which makes a stereo file with one
// dead side.
struct TSpoiling {
  const char* Name;
  const char* Effects;  // sox's, after the output file
};

// What cassettes, decks and sound cards do to a signal.
const TSpoiling Spoilings[] = {
    {"quiet", "gain -30"},
    {"clipped", "gain 12"},
    {"DC offset", "dcshift 0.3"},
    {"10 % slow", "speed 0.9"},
    {"10 % fast", "speed 1.1"},
    {"muffled highs", "lowpass 4000"},
    {"AC coupled", "highpass 200"},
    {"inverted", "vol -1"},
    {"resampled", "rate 32000"},
    {"stereo, dead left", "remix 0 1"},
    {"stereo, dead right", "remix 1 0"},
};

TEST(RecordingRoundTrip, SpoiledRenderings) {
  TempDir dir;
  const std::string tape = dir.Path("short.tzx");
  WriteFile(tape, ShortTape());
  for (const bool mic : {true, false}) {
    const std::string clean = dir.Path(mic ? "mic.wav" : "square.wav");
    Render(tape, clean, 44100, mic);
    for (const TSpoiling& s : Spoilings) {
      const std::string spoiled = dir.Path("spoiled.wav");
      // Each effect starts from the clean rendering, so spoilings never add up. The channel choice
      // stays at Auto, which means the decoder itself has to find the live side of the two remix
      // files.
      Sox(clean, spoiled, s.Effects);
      ExpectSameData(tape, spoiled, std::string(s.Name) + (mic ? " MIC" : " square"));
    }
  }
}

TEST(RecordingRoundTrip, NoiseAndFlutter) {
  TempDir dir;
  const std::string tape = dir.Path("short.tzx");
  WriteFile(tape, ShortTape());
  const std::string clean = dir.Path("clean.wav");
  Render(tape, clean, 44100, true);
  const std::string noisy = dir.Path("noisy.wav");
  // Hiss up to a fifth of full scale.
  for (const double level : {0.05, 0.2}) {
    MixNoise(clean, noisy, level);
    ExpectSameData(tape, noisy, "noise " + std::to_string(level));
  }
  for (const double hz : {0.5, 6.0}) {
    const std::string fluttered = dir.Path("flutter.wav");
    // The depth 0.04 is a speed swing of 4 %. At 0.5 Hz one swing takes 2 seconds, a slow drift;
    // at 6 Hz it takes about 0.17 seconds.
    Flutter(clean, fluttered, 0.04, hz);
    ExpectSameData(tape, fluttered, "4 % flutter at " + std::to_string(hz) + " Hz");
  }
}

}  // namespace
