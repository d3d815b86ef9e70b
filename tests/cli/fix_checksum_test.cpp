// vemblo-cli fix-checksum: the failing XOR checksums of the blocks asked for
// made right, the count reported, and the tape saved as convert saves it.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "script/checksum.h"
#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"

namespace {

// Data whose bytes XOR to 1: its checksum fails.
const Bytes FixFailingData = {0xFF, 1, 2, 3, 1};

// The data blocks of the tape in file whose checksums pass.
std::vector<int> FixedPassingBlocks(const std::string& file) {
  TTape tape;
  EXPECT_EQ(LoadInto(tape, file), 0);
  TScriptMachine machine;
  std::vector<int> passing;
  // Blocks are numbered from 1 and LastBlock is included. Pause blocks, ID 0x20, are skipped
  // because they hold no data to check.
  for (int b = 1; b <= tape.LastBlock; ++b)
    if (tape.BlockId(b) != 0x20 && CheckBlockChecksum(machine, tape, b).Passed) passing.push_back(b);
  return passing;
}

TEST(CliFixChecksum, FixesTheBlocksAskedForAndTellsHowMany) {
  TempDir dir;
  const std::string in = dir.Path("in.tzx");
  // Three block types carry the same failing data. The pause between them is block 2, so the data
  // blocks are 1, 3 and 4.
  TapeBuilder()
      .Standard(1000, FixFailingData)
      .Pause(1)
      .Turbo(FixFailingData)
      .PureData(FixFailingData)
      .Save(in);
  const std::string out = dir.Path("out.tzx");

  CommandResult r = Cli("fix-checksum " + ShellQuote(in) + " " + ShellQuote(out));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output, "Fixed the checksum of 3 blocks\n");
  EXPECT_EQ(r.Errors, "");
  EXPECT_EQ(FixedPassingBlocks(out), (std::vector<int>{1, 3, 4}));

  // Block 2 is the pause: asking for it is no error, and it is not counted. The input is still
  // unfixed, so blocks 1 and 3 go on failing in the new output.
  r = Cli("fix-checksum " + ShellQuote(in) + " " + ShellQuote(out) + " --blocks 4,2");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output, "Fixed the checksum of 1 block\n");
  EXPECT_EQ(FixedPassingBlocks(out), (std::vector<int>{4}));

  // Input and output are the same file here. Block 4 was fixed by the run before, so nothing is
  // left to do, although blocks 1 and 3, which were not asked for, still fail.
  r = Cli("--hex fix-checksum " + ShellQuote(out) + " " + ShellQuote(out) + " --blocks 4");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output, "No checksum to fix\n");

  // The tape to standard output: the report goes to standard error.
  r = Cli("fix-checksum " + ShellQuote(in) + " - --blocks 1");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "Fixed the checksum of 1 block\n");
  // r.Output is the tape itself here. It goes into a file because the helper loads tapes by file
  // name.
  WriteFile(out, Bytes(r.Output.begin(), r.Output.end()));
  EXPECT_EQ(FixedPassingBlocks(out), (std::vector<int>{1}));
}

TEST(CliFixChecksum, RefusesWhatItCannotUse) {
  TempDir dir;
  const std::string in = dir.Path("in.tzx");
  TapeBuilder().Standard(1000, FixFailingData).Save(in);
  const std::string out = dir.Path("out.tzx");
  // An empty errors field means that some message must appear but its wording is not checked.
  struct TCase {
    std::string arguments, errors;
    int status;
  } cases[] = {
      {ShellQuote(in) + " " + ShellQuote(out) + " --blocks 2",
       "vemblo-cli: The number '2' should be between 1 and 1\n", 2},
      {ShellQuote(in) + " " + ShellQuote(out) + " --blocks x",
       "vemblo-cli: 'x' is not a valid integer value\n", 2},
      {ShellQuote(dir.Path("missing.tzx")) + " " + ShellQuote(out), "", 2},
      {ShellQuote(in), "", 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandResult r = Cli("fix-checksum " + c.arguments);
    EXPECT_EQ(r.Status, c.status);
    if (c.errors.empty()) {
      EXPECT_NE(r.Errors, "");
    } else {
      EXPECT_EQ(r.Errors, c.errors);
    }
    EXPECT_EQ(r.Output, "");
    // A file that does not exist reads as empty. The rows share this output path, so a row that
    // wrongly wrote it would make the later ones fail as well.
    EXPECT_TRUE(ReadFile(out).empty()) << "nothing is written";
  }
}

}  // namespace
