// vemblo-cli compare, run as a user runs it.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

// Data blocks whose checksums hold, so that the lines show the colours of
// the comparison alone.
const Bytes Header{0x00, 1, 2, 3};
// The last byte is the XOR of the bytes before it: 0xFF ^ 1 = 0xFE here, 0xFF ^ 9 = 0xF6 in Other
// and 0 ^ 1 ^ 2 = 3 in Header. Whoever changes a byte must recompute the last one.
const Bytes Data{0xFF, 1, 0xFE};
const Bytes Other{0xFF, 9, 0xF6};

// GoogleTest makes a new fixture object for each test, so the tests can reuse a name such as
// a.tzx, each in its own Dir.
class CliCompare : public testing::Test {
 protected:
  TempDir Dir;
  // Saves the tape under name; returns the path for the command line.
  std::string Tape(const std::string& name, const TapeBuilder& builder) {
    builder.Save(Dir.Path(name));
    return ShellQuote(Dir.Path(name));
  }
};

// The right tape has Other put in before Data, so the Data blocks sit at 3 on the left and 4 on
// the right. They still match and stay black, which shows that blocks are not paired by position.
// Their pauses, 1000 and 500, play no part without mode options.
TEST_F(CliCompare, ShowsTheReportAndBothTapesInCompareColours) {
  const std::string a =
      Tape("a.tzx", TapeBuilder().Text("Side A").Standard(1000, Header).Standard(1000, Data));
  const std::string b = Tape(
      "b.tzx", TapeBuilder().Text("Side B").Standard(1000, Header).Standard(500, Other).Standard(500, Data));
  CommandResult r = Cli("compare " + a + " " + b + " --color never");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Errors, "");
  EXPECT_EQ(r.Output, "Data of the tapes are different\n\nLeft: " + Dir.Path("a.tzx") +
                          "\n"
                          "1  Text: Side A  [silver]\n"
                          "2  Standard speed data   4  [black]\n"
                          "3  Standard speed data   3  [black]\n"
                          "\nRight: " +
                          Dir.Path("b.tzx") +
                          "\n"
                          "1  Text: Side B  [silver]\n"
                          "2  Standard speed data   4  [black]\n"
                          "3  Standard speed data   3  [purple]\n"
                          "4  Standard speed data   3  [black]\n");
  // Mode 2 also counts the pause, so the left Data block no longer has a partner and turns purple,
  // escape code 35. The right tape has a purple block 3 with the same text; the "Right" heading in
  // the searched string pins the match to the last line of the left listing.
  r = Cli("compare " + a + " " + b + " --block-mode 2 --color always");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Output.find("\n\x1b[35m3  Standard speed data   3\x1b[0m\n\nRight"), std::string::npos)
      << r.Output;
}

TEST_F(CliCompare, TheReportAndStatusFollowTheModes) {
  const std::string a =
      Tape("a.tzx", TapeBuilder().Text("Side A").Standard(1000, Header).Standard(1000, Data));
  // Differs from a in one value, the pause after Data: 9 instead of 1000.
  const std::string pause =
      Tape("pause.tzx", TapeBuilder().Text("Side A").Standard(1000, Header).Standard(9, Data));
  const std::string text =
      Tape("text.tzx", TapeBuilder().Text("Side B").Standard(1000, Header).Standard(1000, Data));
  const std::string turbo =
      Tape("turbo.tzx", TapeBuilder().Text("Side A").Standard(1000, Header).Turbo(Data));
  struct TCase {
    std::string Right, Options, Report;
    int Status;
  };
  // The tape mode picks the blocks that take part and the block mode how closely they are
  // compared. For example, the changed pause makes the tapes differ at block mode 2 but leaves
  // them equal at 1, and the changed text counts at tape mode 2 but not at 1. Differing tapes give
  // status 1, the other reports 0.
  const TCase cases[] = {
      {a, "--block-mode 2 --tape-mode 2", "The tapes are identical", 0},
      {pause, "--block-mode 2 --tape-mode 2", "The tapes differ", 1},
      {pause, "--block-mode 1 --tape-mode 2", "The tapes are equal", 0},
      {text, "", "Data of the tapes are the same", 0},
      {text, "--block-mode 2", "Data of the tapes are the same", 0},
      {text, "--block-mode 2 --tape-mode 2", "The tapes differ", 1},
      {turbo, "", "Data of the tapes are the same", 0},
      // Beyond the data blocks the block comparison takes in the timings.
      {turbo, "--tape-mode 1", "The tapes differ", 1},
      {text, "--tape-mode 1", "The tapes are equal", 0},
  };
  for (const TCase& c : cases) {
    const CommandResult r = Cli("compare " + a + " " + c.Right + " " + c.Options);
    EXPECT_EQ(r.Status, c.Status) << c.Right << " " << c.Options;
    // The report is the first line; the listing of both tapes after it is left to the test above.
    EXPECT_EQ(r.Output.substr(0, r.Output.find('\n')), c.Report) << c.Right << " " << c.Options;
  }
}

TEST_F(CliCompare, RefusesWrongCommandLines) {
  const std::string a = Tape("a.tzx", TapeBuilder().Standard(1000, Data));
  const std::pair<std::string, std::string> cases[] = {
      {a + " " + a + " --block-mode 3", "--block-mode: 3 not in {0,1,2}"},
      {a + " " + a + " --tape-mode x", "--tape-mode: x not in {0,1,2}"},
      {a + " " + a + " --block-mode 0 --tape-mode 1", "--block-mode 0 goes with --tape-mode 0 only"},
      {a, "B is required"},
      {a + " " + ShellQuote(Dir.Path("none.tzx")), "none.tzx"},
  };
  for (const auto& [arguments, error] : cases) {
    const CommandResult r = Cli("compare " + arguments);
    // Status 2 keeps a command that could not run apart from 1, which means that the tapes differ.
    EXPECT_EQ(r.Status, 2) << arguments;
    EXPECT_EQ(r.Output, "") << arguments;
    // The expected text is a fragment, so the wording around it may change without breaking the
    // test.
    EXPECT_NE(r.Errors.find(error), std::string::npos) << r.Errors;
  }
}

}  // namespace
