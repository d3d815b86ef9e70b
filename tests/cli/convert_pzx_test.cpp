// vemblo-cli convert to and from PZX, chosen by the output's extension.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace convert_pzx_test {

TEST(CliConvertPzx, ByExtensionBothWays) {
  TempDir dir;
  const std::string tzx = dir.Path("in.tzx"), pzx = dir.Path("out.Pzx"), back = dir.Path("back.tzx");
  TapeBuilder().Raw(0x33, Bytes{1, 0, 0, 1}).Standard(1000, {0xFF, 1, 2, 3}).Save(tzx);
  CommandResult r = Cli("convert " + ShellQuote(tzx) + " " + ShellQuote(pzx));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "Warning: PZX cannot hold these blocks, which are left out: Hardware type.\n");
  const Bytes written = ReadFile(pzx);
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(std::string(written.begin(), written.begin() + 4), "PZXT");

  // Read back, it is the Standard speed block again.
  r = Cli("convert " + ShellQuote(pzx) + " " + ShellQuote(back));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  r = Cli("list " + ShellQuote(back));
  EXPECT_EQ(r.Output.substr(0, 23), "1  Standard speed data ");

  // An inconsistent tape is refused and nothing is written.
  TapeBuilder().Loop(1).LoopEnd().Save(tzx);
  r = Cli("convert " + ShellQuote(tzx) + " " + ShellQuote(dir.Path("bad.pzx")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Errors, "vemblo-cli: Block 1: Loop useless - number of repetitions is 1\n");
  EXPECT_TRUE(ReadFile(dir.Path("bad.pzx")).empty());
}

}  // namespace convert_pzx_test
