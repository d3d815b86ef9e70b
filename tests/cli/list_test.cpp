// vemblo-cli list, run as a user runs it.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

TEST(CliList, ListsTheTapeWindowLinesWithTheirColours) {
  // The path is relative, so the tests must run from the folder that holds tests/data.
  CommandResult r = Cli("list tests/data/zesarux_elautobus.tzx");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Errors, "");
  // A data block is two bytes longer than the L of its header, for the flag and the checksum: 86
  // gives 88 and 8960 gives 8962.
  EXPECT_EQ(r.Output,
            "1  Text: Created with Ramsoft MakeTZX  [blue]\n"
            "2  Std speed Prog: AUTOBUS   ; L: 86, P: 86, S: 10  19  [black]\n"
            "3  Standard speed data   88  [black]\n"
            "4  Std speed Bytes: AUTOBUS  @; S: 28672, L: 8960  19  [black]\n"
            "5  Standard speed data   8962  [black]\n"
            "6  Std speed Bytes: AUTOBUS  A; S: 37632, L: 13835  19  [black]\n"
            "7  Standard speed data   13837  [black]\n"
            "8  Std speed Bytes: AUTOBUS  B; S: 63452, L: 2084  19  [black]\n"
            "9  Standard speed data   2086  [black]\n");
  // The radix changes the header fields and the block lengths: a header of 19 bytes shows as 13,
  // and L: 1E goes with a data block of 20. The block numbers here are below ten and look the same
  // either way.
  r = Cli("--hex list tests/data/zxsp_currah_uspeech_tests.tap");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Output,
            "1  Std speed Prog: Loader    ; L: 1E, P: 1E, S: A  13  [black]\n"
            "2  Standard speed data   20  [black]\n"
            "3  Std speed Bytes: cshwtest  ; S: 8000, L: 5F6  13  [black]\n"
            "4  Standard speed data   5F8  [black]\n");
}

TEST(CliList, AFailingChecksumStandsOut) {
  TempDir dir;
  const std::string name = dir.Path("bad.tzx");
  // A good block, a damaged one, and one whose Decode info script never ends.
  const Bytes forever = {20, 0, 0};  // JMP 0
  // The fields add up to 1 + 4 + 1 + 4 + 1 + 4 + 4 = 19 bytes, and the script's three make the 22
  // that the listing shows for block 3.
  const Bytes record = Bytes{0} + DWord(0xFFFFFFFF) + Bytes{1} + DWord(0) + Bytes{1} + DWord(0xFFFFFFFF) +
                       DWord(uint32_t(forever.size())) + forever;
  // Blocks 1 and 4 hold the same bytes, and their plain XOR is right. Block 4 still turns red
  // because it comes after the Decode info block, whose endless script cannot confirm it. That the
  // command ends with status 0 shows that the script is cut short.
  TapeBuilder()
      .Standard(1000, {0xFF, 1, 2, 3, 0xFF ^ 1 ^ 2 ^ 3})
      .Standard(1000, {0xFF, 1, 2, 3, 0})
      .Custom("Decode info", record)
      .Standard(1000, {0xFF, 1, 2, 3, 0xFF ^ 1 ^ 2 ^ 3})
      .Raw(0x60, DWord(0))
      .Save(name);
  CommandResult r = Cli("list " + ShellQuote(name));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Output,
            "1  Standard speed data   5  [black]\n"
            "2  Standard speed data   5  [red]\n"
            "3  Custom info Decode info       22  [blue]\n"
            "4  Standard speed data   5  [red]\n"
            "5  <<< UNKNOWN >>>  [maroon]\n");
  r = Cli("list --color always " + ShellQuote(name));
  EXPECT_EQ(r.Status, 0);
  // Escape codes replace the bracketed colour names. Black lines get no code at all, and red,
  // 1;91, stays distinct from the maroon of unknown blocks, 31.
  EXPECT_EQ(r.Output,
            "1  Standard speed data   5\n"
            "\x1b[1;91m2  Standard speed data   5\x1b[0m\n"
            "\x1b[34m3  Custom info Decode info       22\x1b[0m\n"
            "\x1b[1;91m4  Standard speed data   5\x1b[0m\n"
            "\x1b[31m5  <<< UNKNOWN >>>\x1b[0m\n");
}

// Loading errors and warnings come from the shared loader (tested with
// "blocks"); these are the options of "list" itself.
TEST(CliList, ColourOption) {
  // "never" turns off the escape codes, not the colour names in brackets.
  CommandResult r = Cli("list --color never tests/data/libspectrum_jump.tzx");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Output, "1  Jump to block 3  [blue]\n2  Pure tone  [blue]\n3  Pure tone  [blue]\n");
  r = Cli("list --color sometimes tests/data/zesarux_elautobus.tzx");
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Errors.find("--color: sometimes not in {auto,always,never}"), std::string::npos);
  // Without a file name the command is refused with the same status as a bad option value.
  r = Cli("list");
  EXPECT_EQ(r.Status, 2);
}

}  // namespace
