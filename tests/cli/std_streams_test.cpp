// "-" for standard input and output: tapes read from a pipe, and tapes, WAV
// files and pictures written to one, the same bytes as the files.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_cli.h"
#include "support/tape_builder.h"
#include "tape/auxproc.h"

namespace {

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Runs the command with input as its standard input.
CommandResult CliWithInput(const std::string& arguments, const Bytes& input) {
  std::istringstream in(AsString(input));
  return Cli(arguments, [&in](cli::TContext& context) { context.In = &in; });
}

// Each format is told by its first bytes; a TAP stream, which has none, is
// what is left.
TEST(CliStdin, TapesOfEveryFormatFromStandardInput) {
  for (const char* file : {"tests/data/zxsp_currah_uspeech_tests.tap", "tests/data/zesarux_elautobus.tzx",
                           "tests/data/bem_004__OK__rate_8000.csw"}) {
    SCOPED_TRACE(file);
    const CommandResult piped = CliWithInput("list -", ReadFile(file));
    EXPECT_EQ(piped.Status, 0) << piped.Errors;
    EXPECT_EQ(piped.Output, Cli(std::string("list ") + file).Output);
  }
  CommandResult r =
      CliWithInput("check - tests/data/libspectrum_loopend.tzx", ReadFile("tests/data/zasm_tzx.tzx"));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(
      r.Output,
      "-: Block 22: Wrong number of pulses\ntests/data/libspectrum_loopend.tzx: Block 1: Loop end without "
      "loop start\n");

  r = CliWithInput("info -", {});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli: -: The file is empty.\n");
  r = Cli("blocks -");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli: -: there is no standard input to read\n");
}

// Each writing command writes to standard output what it writes to a file.
TEST(CliStdout, SameBytesAsTheFile) {
  TempDir dir;
  const std::string tzx = "tests/data/zesarux_elautobus.tzx",
                    tap = "tests/data/zxsp_currah_uspeech_tests.tap";
  const struct {
    std::string Arguments;  // OUT is the output's place
    std::string Output;
  } cases[] = {
      {"convert " + tap + " OUT", "OUT.tzx"},         {"cut " + tzx + " 2 3 OUT", "OUT.tzx"},
      {"join OUT " + tzx + " " + tap, "OUT.tzx"},     {"screen " + tzx + " 5 OUT", "OUT.png"},
      {"wav " + tap + " OUT --rate 8000", "OUT.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const auto with = [&c](const std::string& place) {
      std::string line = c.Arguments;
      return line.replace(line.find("OUT"), 3, place);
    };
    const std::string file = dir.Path("out") + c.Output.substr(3);
    const CommandResult toFile = Cli(with(ShellQuote(file)));
    ASSERT_EQ(toFile.Status, 0) << toFile.Errors;
    const CommandResult piped = Cli(with("-"));
    ASSERT_EQ(piped.Status, 0) << piped.Errors;
    EXPECT_EQ(piped.Output, AsString(ReadFile(file)));
  }
}

// Through a real pipe the WAV cannot be sought back in: its header carries
// the sizes before the samples.
TEST(CliStdout, WavThroughAPipeHasItsSizes) {
  const CommandResult r = CliProcess("wav tests/data/libspectrum_jump.tzx - --rate 5000 | od -An -tu1 -v");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  std::istringstream numbers(r.Output);
  Bytes wav;
  for (int n; numbers >> n;) wav.push_back(uint8_t(n));
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(GetU32(wav.data() + 40), wav.size() - 44 - wav.size() % 2);
  EXPECT_EQ(GetU32(wav.data() + 4), wav.size() - 8);
}

}  // namespace
