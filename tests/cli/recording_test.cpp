// vemblo-cli recording: the tape written, the report, --append, and the exit
// status that tells whether every data block's checksum was good.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_cli.h"
#include "support/tape_builder.h"

namespace {

// The tape is rendered to a WAV and read back from its samples, so the test covers the whole round
// trip. All three recording runs write to the same OUT: the first creates it, the second appends
// to it, and the third, without --append, replaces it.
TEST(CliRecording, WritesTheBlocksReportsThemAndTellsBadChecksums) {
  TempDir dir;
  const std::string tape = dir.Path("t.tzx"), wav = dir.Path("t.wav"), out = dir.Path("out.tzx");
  // Nine bytes go in and Checksummed supplies the checksum byte, which is why the report below
  // speaks of 10 bytes.
  TapeBuilder().Standard(700, Checksummed({0xFF, 1, 2, 3, 4, 5, 6, 7, 8})).Save(tape);
  ASSERT_EQ(Cli("wav " + ShellQuote(tape) + " " + ShellQuote(wav)).Status, 0);

  CommandResult r = Cli("recording " + ShellQuote(wav) + " " + ShellQuote(out) + " --report");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_THAT(r.Output, testing::StartsWith("WAV, 8-bit, mono, 44100 Hz, 0:0"));
  EXPECT_THAT(r.Output, testing::HasSubstr("\n  1  0:00.000  sample "));
  EXPECT_THAT(r.Output, testing::HasSubstr("Standard speed  10 bytes  pilot 2168 x 3222, sync "));
  EXPECT_THAT(r.Output, testing::HasSubstr("checksum good\n1 blocks: 1 Standard speed, 0 Turbo speed, 0 CSW "
                                           "recording; every data block's checksum is good\n"));
  r = Cli("blocks " + ShellQuote(out));
  // The line starts with the block number and then the block's TZX ID in hexadecimal, where 10 is
  // Standard speed data.
  EXPECT_EQ(r.Output.substr(0, 6), "1  10 ");

  // Without --report nothing is printed; --append adds to OUT.
  r = Cli("recording " + ShellQuote(wav) + " " + ShellQuote(out) + " --append --channel left");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output, "");
  r = Cli("blocks " + ShellQuote(out));
  // The leading newline ties the match to the start of a line, so it is the second block that has
  // ID 10.
  EXPECT_NE(r.Output.find("\n2  10 "), std::string::npos) << r.Output;

  // A bad checksum: exit 1, the block kept as a CSW recording, OUT written.
  TapeBuilder().Standard(700, {0xFF, 1, 2, 3}).Save(tape);
  // A good block XORs to zero over all its bytes. Here 1 ^ 2 ^ 3 is 0, which leaves 0xFF, so the
  // checksum fails.
  ASSERT_EQ(Cli("wav " + ShellQuote(tape) + " " + ShellQuote(wav) + " --square").Status, 0);
  r = Cli("recording " + ShellQuote(wav) + " " + ShellQuote(out) + " --report");
  EXPECT_EQ(r.Status, 1);
  EXPECT_THAT(r.Output, testing::HasSubstr("checksum bad, first bad byte 3\n"));
  EXPECT_THAT(r.Output, testing::HasSubstr("; 1 data block failed the checksum\n"));
  r = Cli("blocks " + ShellQuote(out));
  // ID 18 is a CSW recording. Being numbered 1, it also shows that the two blocks written before
  // are gone.
  EXPECT_EQ(r.Output.substr(0, 6), "1  18 ");
}

TEST(CliRecording, RefusesWhatItCannotRead) {
  TempDir dir;
  const std::string out = dir.Path("out.tzx");
  CommandResult r = Cli("recording tests/data/zasm_tzx.tzx " + ShellQuote(out));
  // Status 2 means that the command could not run, unlike the 1 above, where OUT was written but a
  // checksum was bad.
  EXPECT_EQ(r.Status, 2);
  EXPECT_THAT(r.Errors,
              testing::StartsWith("vemblo-cli: Cannot read tests/data/zasm_tzx.tzx as a recording"));
  r = Cli("recording tests/data/zasm_tzx.tzx " + ShellQuote(out) + " --channel middle");
  EXPECT_EQ(r.Status, 2);
}

}  // namespace
