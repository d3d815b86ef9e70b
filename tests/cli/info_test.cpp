// vemblo-cli info, run as a user runs it.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

TEST(CliInfo, PrintsTheTapeInfoReport) {
  TempDir dir;
  // 74 seconds of pauses and the closing second.
  const std::string tzx = dir.Path("pauses.tzx");
  TapeBuilder(2).Pause(60000).Pause(14000).Save(tzx);
  CommandResult r = Cli("info " + ShellQuote(tzx));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Errors, "");
  EXPECT_EQ(r.Output,
            "TZX file version is 1.02\nThe content of the tape needs TZX version 1.00\n"
            "The length of the tape is 1 min 15 sec\n");
  r = Cli("--hex info " + ShellQuote(tzx));
  EXPECT_EQ(r.Output,
            "TZX file version is 1.02\nThe content of the tape needs TZX version 1.00\n"
            "The length of the tape is 1 min F sec\n");

  // A TAP file has no version line. Two bytes with their 1000 ms pause and
  // the closing second: 4.0085 s.
  const std::string tap = dir.Path("bytes.tap");
  WriteFile(tap, {2, 0, 0xFF, 0x00});
  r = Cli("info " + ShellQuote(tap));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Output, "The content of the tape needs TZX version 1.00\nThe length of the tape is 4 sec\n");

  r = Cli("info " + ShellQuote(dir.Path("none.tzx")));
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Output, "");
}

}  // namespace
