// vemblo-cli check, convert, csw, join and cut: the commands that check a
// tape and write one through the desktop's save path.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

// A file holding the builder's tape, in dir.
std::string Write(const TempDir& dir, const std::string& name, const TapeBuilder& builder) {
  // The path comes back unquoted: callers pass it through ShellQuote for a command line but give
  // it to ReadFile as it is.
  builder.Save(dir.Path(name));
  return dir.Path(name);
}

// A problem in the tape gives status 1 and goes to standard output as the command's result, not to
// standard error.
TEST(CliCheck, ReportsTheFirstProblemOrOk) {
  TempDir dir;
  CommandResult r = Cli("check tests/data/zesarux_elautobus.tzx");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output, "The tape is OK\n");

  // Blocks are numbered from 1, so the loop start after the first pause is block 2.
  const std::string loop = Write(dir, "loop.tzx", TapeBuilder().Pause(1).Loop(1).Pause(1).LoopEnd());
  r = Cli("check " + ShellQuote(loop));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Output, "Block 2: Loop useless - number of repetitions is 1\n");

  // Ten pauses make the jump block 11, the first number whose hexadecimal form has a letter. The
  // jump is relative: 11 + 7 = 18, past the last block, so with --hex the message has B for the
  // block and 12 for the target.
  const std::string jump = Write(dir, "jump.tzx",
                                 TapeBuilder()
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Pause(1)
                                     .Jump(7));
  r = Cli("--hex check " + ShellQuote(jump));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Output, "Block B: Jump to non-existent block 12\n");
}

// OUT is filled beforehand, so a refused conversion that truncated or replaced it would show. The
// same three bytes must survive both refusals.
TEST(CliConvert, RefusesAnInconsistentTapeAndWritesNothing) {
  TempDir dir;
  const std::string in = Write(dir, "in.tzx", TapeBuilder().Pause(1).Jump(0));
  const std::string out = dir.Path("out.tzx");
  WriteFile(out, {1, 2, 3});
  const CommandResult r = Cli("convert " + ShellQuote(in) + " " + ShellQuote(out));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Errors, "vemblo-cli: Block 2: Wrong jump - infinite loop\n");
  EXPECT_EQ(ReadFile(out), (Bytes{1, 2, 3}));
  // A backup with content would mean that saving had begun before the tape was checked.
  EXPECT_TRUE(ReadFile(out + ".bak").empty());

  // A real tape whose CSW block states one pulse more than its data holds.
  const CommandResult csw = Cli("convert tests/data/zasm_tzx.tzx " + ShellQuote(out));
  EXPECT_EQ(csw.Status, 1);
  EXPECT_EQ(csw.Errors, "vemblo-cli: Block 22: Wrong number of pulses\n");
  EXPECT_EQ(ReadFile(out), (Bytes{1, 2, 3}));
}

TEST(CliConvert, WritesTheLowestVersionTheBlocksNeed) {
  TempDir dir;
  // Written as 1.20, holding only blocks of 1.00 and a loop (1.10).
  const std::string in = Write(dir, "in.tzx", TapeBuilder(20).PureTone(2168, 10).Loop(2).Pause(1).LoopEnd());
  const std::string out = dir.Path("out.tzx");
  const CommandResult r = Cli("convert " + ShellQuote(in) + " " + ShellQuote(out));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  Bytes expected = ReadFile(in);
  // The TZX header is an eight-byte signature, then the major version at offset 8 and the minor at
  // offset 9. Only the minor version may change, from 20 to 10; all block bytes must stay the
  // same.
  expected[9] = 10;
  EXPECT_EQ(ReadFile(out), expected);
}

TEST(CliConvert, DeprecatedBlocksInA120TapeNeedTheOption) {
  TempDir dir;
  // A Generalized data block without symbols needs 1.20; an Emulation info
  // block is deprecated.
  const Bytes generalized = DWord(14) + Word(0) + DWord(0) + Bytes{0, 0} + DWord(0) + Bytes{0, 0};
  // The 14 that opens the Generalized data body counts the bytes after that length field: 2 + 4 +
  // 2 + 4 + 2. The two blocks are needed together, as one forces version 1.20 and the other is
  // deprecated.
  const std::string in = Write(dir, "in.tzx", TapeBuilder().Raw(0x19, generalized).Raw(0x34, Bytes(8, 0)));
  const std::string out = dir.Path("out.tzx");
  CommandResult r = Cli("convert " + ShellQuote(in) + " " + ShellQuote(out));
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Errors.find("deprecated blocks"), std::string::npos) << r.Errors;
  // The refusal must come before OUT gets any content.
  EXPECT_TRUE(ReadFile(out).empty());
  r = Cli("convert " + ShellQuote(in) + " " + ShellQuote(out) + " --allow-deprecated");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  // The option lets the deprecated block through unchanged; it is neither dropped nor converted.
  EXPECT_EQ(ReadFile(out), ReadFile(in));
}

TEST(CliCsw, ImportsARecordingAsABlock) {
  TempDir dir;
  const std::string out = dir.Path("out.tzx");
  CommandResult r = Cli("csw tests/data/bem_004__OK__rate_8000.csw " + ShellQuote(out));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  r = Cli("blocks " + ShellQuote(out));
  EXPECT_EQ(r.Output.substr(0, 6), "1  18 ");
  EXPECT_EQ(r.Output.find('\n'), r.Output.size() - 1);  // one block

  r = Cli("csw tests/data/bem_004__OK__rate_8000.csw " + ShellQuote(out) + " --append");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  r = Cli("blocks " + ShellQuote(out));
  EXPECT_NE(r.Output.find("\n2  18 "), std::string::npos) << r.Output;
  // Taken while OUT holds two good blocks, to show that a failed append leaves them untouched.
  const Bytes before = ReadFile(out);

  r = Cli("csw tests/data/bem_001__ERR__bad_magic.csw " + ShellQuote(out) + " --append");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors, "vemblo-cli: This is not a CSW file\n");
  EXPECT_EQ(ReadFile(out), before);
}

// The joined tape is also the source for both cuts, so the steps depend on their order.
TEST(CliJoinCut, JoinTapesAndCutBlocksOut) {
  TempDir dir;
  const std::string a = Write(dir, "a.tzx", TapeBuilder(10).PureTone(100, 1).PureTone(200, 2));
  const std::string b = Write(dir, "b.tzx", TapeBuilder(10).PureTone(300, 3));
  const std::string joined = dir.Path("joined.tzx");
  CommandResult r = Cli("join " + ShellQuote(joined) + " " + ShellQuote(a) + " " + ShellQuote(b));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  // The inputs are marked 1.10, yet the result is expected as 1.00, because pure tones need no
  // more. The blocks follow the order of the arguments after OUT.
  EXPECT_EQ(ReadFile(joined), TapeBuilder(0).PureTone(100, 1).PureTone(200, 2).PureTone(300, 3).File());

  const std::string cut = dir.Path("cut.tzx");
  // Both ends of the range are included: 2 3 takes the tones of 200 and 300 T-states.
  r = Cli("cut " + ShellQuote(joined) + " 2 3 " + ShellQuote(cut));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(ReadFile(cut), TapeBuilder(0).PureTone(200, 2).PureTone(300, 3).File());

  r = Cli("cut " + ShellQuote(joined) + " 3 2 " + ShellQuote(cut));
  EXPECT_EQ(r.Status, 2);
  // The second number must lie between the first one and the block count. Both are 3 here, which
  // also shows that the earlier cut left its source with all three blocks.
  EXPECT_EQ(r.Errors, "vemblo-cli: The number '2' should be between 3 and 3\n");
  // With a single argument there is an output but no tape to join.
  r = Cli("join " + ShellQuote(joined));
  EXPECT_EQ(r.Status, 2);
}

}  // namespace
