// vemblo-cli wav, run as a user runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "cli/run_cli.h"
#include "support/tape_builder.h"
#include "tape/auxproc.h"

namespace {

TEST(CliWav, RendersMicModelOrSquareWave) {
  TempDir dir;
  const std::string tape = dir.Path("tone.tzx");
  TapeBuilder().PureTone(2168, 200).Save(tape);
  const std::string out = dir.Path("out.wav");

  CommandResult r = Cli("wav " + ShellQuote(tape) + " " + ShellQuote(out));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "");  // no progress bar when standard error is no terminal
  Bytes wav = ReadFile(out);
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(GetU32(wav.data() + 24), 44100u);
  EXPECT_EQ(GetU32(wav.data() + 40), wav.size() - 44 - wav.size() % 2);
  // The circuit's swings lie between the extremes.
  EXPECT_TRUE(std::any_of(wav.begin() + 44, wav.end(), [](uint8_t s) { return s != 0 && s != 255; }));

  r = Cli("wav " + ShellQuote(tape) + " " + ShellQuote(out) + " --square --rate 3500000");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  wav = ReadFile(out);
  EXPECT_EQ(GetU32(wav.data() + 24), 3500000u);
  // One sample a T-state: the tone's first pulse, high, then the second, low.
  EXPECT_EQ(Bytes(wav.begin() + 44, wav.begin() + 44 + 2168), Bytes(2168, 255));
  EXPECT_EQ(wav[44 + 2168 + 1], 0);
  EXPECT_TRUE(std::all_of(wav.begin() + 44, wav.end(), [](uint8_t s) { return s == 0 || s == 255; }));
}

// The options reach the rendering: checked here by the two that are plain to
// see in a square wave (the definitions are checked in the signal tests).
TEST(CliWav, InvertAndSpeed) {
  TempDir dir;
  const std::string tape = dir.Path("tone.tzx");
  TapeBuilder().PureTone(2168, 200).PureTone(1000, 50).Save(tape);
  auto render = [&](const std::string& options) {
    const std::string out = dir.Path("out.wav");
    const CommandResult r = Cli("wav " + ShellQuote(tape) + " " + ShellQuote(out) + " --square " + options);
    EXPECT_EQ(r.Status, 0) << r.Errors;
    return ReadFile(out);
  };
  const Bytes plain = render("--rate 44100");
  Bytes inverted = render("--rate 44100 --invert --volume 100");
  ASSERT_EQ(inverted.size(), plain.size());
  for (size_t k = 44; k < plain.size(); ++k) ASSERT_EQ(inverted[k], 255 - plain[k]) << k;
  // At 90 % and 39 690 Hz: the samples of 100 % at 44 100 Hz.
  const Bytes slow = render("--rate 39690 --speed 90");
  EXPECT_EQ(Bytes(slow.begin() + 44, slow.end()), Bytes(plain.begin() + 44, plain.end()));
}

TEST(CliWav, ProgressBarOnATerminal) {
  // script(1) runs the tool with a terminal as its standard error.
  if (RunCommand("command -v script").Status != 0) GTEST_SKIP() << "no script(1)";
  TempDir dir;
  const CommandResult r =
      RunCommand("script -qec " +
                 ShellQuote(ShellQuote(VEMBLO_CLI) + " wav tests/data/zesarux_elautobus.tzx " +
                            ShellQuote(dir.Path("out.wav"))) +
                 " /dev/null");
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Output.find("\r[" + std::string(40, '#') + "] 100%"), std::string::npos) << r.Output;
}

TEST(CliWav, Errors) {
  TempDir dir;
  const std::string tape = "tests/data/libspectrum_standard-tap.tap";
  const std::string out = ShellQuote(dir.Path("out.wav"));
  struct Case {
    std::string Arguments;
    std::string Errors;
  };
  const std::string missing = dir.Path("missing/out.wav");
  const std::string jump = dir.Path("jump.tzx");
  TapeBuilder blocks;
  for (int k = 0; k < 9; ++k) blocks.PureTone(100, 1);
  blocks.Jump(0).Save(jump);  // block 10, A in hexadecimal
  const Case cases[] = {
      {"wav " + tape + " " + out + " --rate 4999",
       "vemblo-cli: Sample rate should be between 5000 and 3500000\n"},
      {"wav " + tape + " " + out + " --rate 3500001",
       "vemblo-cli: Sample rate should be between 5000 and 3500000\n"},
      {"wav " + tape + " " + out + " --rate 44k", "vemblo-cli: '44k' is not a valid integer value\n"},
      {"wav " + tape + " " + ShellQuote(missing), "vemblo-cli: Cannot create file " + missing + "\n"},
      {"wav tests/data/no-such-file.tzx " + out,
       "vemblo-cli: tests/data/no-such-file.tzx: Cannot open file or read signature.\n"},
      {"wav " + tape, "vemblo-cli wav: OUT.wav is required (see --help)\n"},
      {"--hex wav " + ShellQuote(jump) + " " + out, "vemblo-cli: Block A: Wrong jump - infinite loop\n"},
      {"wav " + tape + " " + out + " --volume 101", "vemblo-cli: Volume should be between 0 and 100\n"},
      {"wav " + tape + " " + out + " --speed 89", "vemblo-cli: Speed should be between 90 and 110\n"},
      {"wav " + tape + " " + out + " --speed 99999999999999999999",
       "vemblo-cli: '99999999999999999999' is not a valid integer value\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const CommandResult r = Cli(c.Arguments);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Errors, c.Errors);
  }
  // /dev/full takes no byte: every write fails as on a full disk.
  if (::access("/dev/full", W_OK) == 0) {
    const CommandResult r = Cli("wav " + tape + " /dev/full");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Errors, "vemblo-cli: Error writing the file /dev/full\n");
  }
}

}  // namespace
