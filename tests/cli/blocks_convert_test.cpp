// vemblo-cli blocks and convert, run as a user runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

TEST(CliBlocks, ListsEveryBlockInEitherRadix) {
  CommandResult r = Cli("blocks tests/data/libspectrum_jump.tzx");
  EXPECT_EQ(r.Status, 0);
  // The columns are number, ID, offset and length. The ID is hexadecimal in either radix: 23 here
  // is the 35 of the JSON output.
  EXPECT_EQ(r.Output, "1  23  10  3\n2  12  13  5\n3  12  18  5\n");
  EXPECT_EQ(r.Errors, "");
  r = Cli("--hex blocks tests/data/zxsp_currah_uspeech_tests.tap");
  EXPECT_EQ(r.Status, 0);
  // A TAP file has no header, yet its first block is at A: the offsets are those of the tape as
  // TZX. Each is the last one plus its length, A + 18 = 22 in hexadecimal.
  EXPECT_EQ(r.Output, "1  10  A  18\n2  10  22  25\n3  10  47  18\n4  10  5F  5FD\n");
}

TEST(CliBlocks, WarningsAndErrors) {
  // A truncated file is only a warning, so the status stays 0 even with no block left to list.
  CommandResult r = Cli("blocks tests/data/libspectrum_invalid-custominfo.tzx");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(r.Errors, "Warning: File corrupted and thus truncated on load.\n");
  // With its one file unreadable, blocks fails with 2, where the commands that go on to further
  // files give 1.
  r = Cli("blocks tests/data/no-such-file.tzx");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli: tests/data/no-such-file.tzx: Cannot open file or read signature.\n");
  r = Cli("blocks tests/data/SOURCES.md");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli: tests/data/SOURCES.md: Unrecognized TZX signature.\n");
  r = Cli("blocks");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli blocks: FILE is required (see --help)\n");
  // dump takes one file and one block, so the third argument is left over.
  r = Cli("dump a.tzx 1 b.tzx");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli dump: The following argument was not expected: b.tzx (see --help)\n");
  r = Cli("frobnicate");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli: unknown command frobnicate (see --help)\n");
}

// The program's options (--hex, -h/--help, --version) come before the
// command; after it, -h and --help are the command's help and --hex is no
// option of any command.
TEST(CliOptions, GlobalBeforeTheCommandOnly) {
  CommandResult r = Cli("--help");
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Output.find("\n  blocks FILE "), std::string::npos) << r.Output;
  EXPECT_EQ(Cli("-h").Output, r.Output);
  r = Cli("--version");
  EXPECT_EQ(r.Status, 0);
  // rfind from position 0 only tests the beginning, which leaves the version number itself open.
  EXPECT_EQ(r.Output.rfind("vemblo-cli ", 0), 0u);
  const std::pair<const char*, const char*> helps[] = {
      {"blocks -h", "Usage: vemblo-cli blocks [OPTIONS] [FILE...]\n"},
      {"blocks --help", "Usage: vemblo-cli blocks [OPTIONS] [FILE...]\n"},
      {"--hex dump -h", "Usage: vemblo-cli dump [OPTIONS] FILE BLOCK\n"},
  };
  for (const auto& [arguments, usage] : helps) {
    SCOPED_TRACE(arguments);
    r = Cli(arguments);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Errors, "");
    EXPECT_NE(r.Output.find(usage), std::string::npos) << r.Output;
  }
  r = Cli("blocks tests/data/libspectrum_jump.tzx --hex");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(r.Errors, "vemblo-cli blocks: The following argument was not expected: --hex (see --help)\n");
  // Offsets 13 and 18 become D and 12, while the ID column stays as it is without --hex.
  EXPECT_EQ(Cli("--hex blocks tests/data/libspectrum_jump.tzx").Output,
            "1  23  A  3\n2  12  D  5\n3  12  12  5\n");
}

TEST(CliOutput, OutputThatCannotBeWrittenFails) {
  // /dev/full takes no byte: every write fails as on a full disk.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (const char* arguments :
       {"blocks tests/data/zesarux_elautobus.tzx", "list tests/data/zesarux_elautobus.tzx", "--help"}) {
    SCOPED_TRACE(arguments);
    // Run through a shell, as the redirection needs one. Only standard output goes to /dev/full,
    // so the message can still be read from the error stream.
    const CommandResult r = RunCommand("{ " + ShellQuote(VEMBLO_CLI) + " " + arguments + " >/dev/full; }");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Errors, "vemblo-cli: error writing the output\n");
  }
}

TEST(CliConvert, TapBecomesTzxAndTzxKeepsItsBlocks) {
  TempDir dir;
  CommandResult r = Cli("convert tests/data/libspectrum_standard-tap.tap " + ShellQuote(dir.Path("out.tzx")));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  const Bytes tap = ReadFile("tests/data/libspectrum_standard-tap.tap");
  // The expected file is built by hand from the TAP bytes, starting from a tape without blocks.
  Bytes expected = TapeBuilder(0).File();
  for (size_t p = 0; p + 2 <= tap.size();) {
    // A TAP block is a length, low byte first, and then that many bytes: 13 00 in hexadecimal
    // means 19.
    const size_t n = tap[p] | (tap[p + 1] << 8);
    // The same bytes as a TZX block 0x10: the ID, a pause of 1000 ms, the length and the data
    // unchanged.
    expected = expected + Bytes{0x10} + Word(1000) + Word(uint32_t(n)) +
               Bytes(tap.begin() + p + 2, tap.begin() + p + 2 + n);
    p += 2 + n;
  }
  EXPECT_EQ(ReadFile(dir.Path("out.tzx")), expected);

  // Written as 1.20, but its blocks are all of 1.00: only the version byte changes.
  r = Cli("convert tests/data/zesarux_elautobus.tzx " + ShellQuote(dir.Path("out.tzx")));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  Bytes elautobus = ReadFile("tests/data/zesarux_elautobus.tzx");
  // Byte 9 of a TZX header is the minor version, after the signature, its end marker and the major
  // version.
  elautobus[9] = 0;
  EXPECT_EQ(ReadFile(dir.Path("out.tzx")), elautobus);
  // This needs the first conversion above to have written the same path.
  EXPECT_EQ(ReadFile(dir.Path("out.tzx.bak")), expected);  // the earlier output was kept

  // The output's folder does not exist, and convert reports that instead of creating it.
  r = Cli("convert tests/data/zesarux_elautobus.tzx " + ShellQuote(dir.Path("missing/out.tzx")));
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli: Error writing the file " + dir.Path("missing/out.tzx") + "\n");
}

}  // namespace
