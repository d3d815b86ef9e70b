// vemblo-cli basic, run as a user runs it.
#include <gtest/gtest.h>

#include "cli/run_cli.h"

namespace {

const std::string Rule = std::string(91, '=') + "\n";
const std::string NoVariables = Rule + "Variables:\nnone\n";

TEST(CliBasic, ListsTheProgramAfterItsHeader) {
  CommandResult r = Cli("basic tests/data/zasm_template_tap.tap 2");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output, "  10 CLEAR 23999\n  20 LOAD \"\"CODE 24000\n  30 RANDOMIZE USR 24000\n" + NoVariables);

  // The hidden number of a line can differ from its text.
  r = Cli("basic tests/data/zesarux_elautobus.tzx 3 --show-numbers");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_NE(
      r.Output.find("  10[paper 7][ink 7] CLEAR 28815[28671]: LOAD \"\"CODE : RANDOMIZE USR 34777[34793]\n"),
      std::string::npos);

  // With the Spectrum's formatting the nine cursor-left codes rub out the
  // line number and REM, and the colour codes vanish.
  r = Cli("basic tests/data/zesarux_elautobus.tzx 3 --speccy");
  EXPECT_EQ(r.Output.substr(0, r.Output.find('\n')), "     A PAWed game o hacker");
}

TEST(CliBasic, AddressesInTheDisplayRadix) {
  // PROG at line 20, VARS at line 30 read as a variable (a FOR variable, cut).
  CommandResult r =
      Cli("--hex basic tests/data/zasm_template_tap.tap 2 --show-numbers --prog 5CDB --vars 5CE0");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output.substr(0, r.Output.find('\n')), "3328? LOAD \"\"CODE 24000[5DC0]");

  // Raw data shows the flag byte at the base address; moving the base one
  // down puts the program back at 23755.
  r = Cli("basic tests/data/zasm_template_tap.tap 2 --raw");
  EXPECT_EQ(r.Output, NoVariables);
  r = Cli("--hex basic tests/data/zasm_template_tap.tap 2 --raw --base 5CCA");
  EXPECT_EQ(r.Output.substr(0, r.Output.find('\n')), "  10 CLEAR 23999");
}

TEST(CliBasic, Errors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"basic tests/data/zasm_template_tap.tap 9", "vemblo-cli: The number '9' should be between 1 and 4\n"},
      {"basic tests/data/zesarux_elautobus.tzx 1", "vemblo-cli: Block 1 is not a data block\n"},
      {"basic tests/data/zasm_template_tap.tap 2 --prog 65536",
       "vemblo-cli: The number '65536' should be between 0 and 65535\n"},
      {"basic tests/data/zasm_template_tap.tap 2 --base x", "vemblo-cli: 'x' is not a valid integer value\n"},
      {"basic tests/data/zasm_template_tap.tap", "vemblo-cli basic: BLOCK is required (see --help)\n"},
      {"basic tests/data/zasm_template_tap.tap 2 --vars",
       "vemblo-cli basic: --vars: 1 required TEXT missing (see --help)\n"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments);
    const CommandResult r = Cli(arguments);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Output, "");
    EXPECT_EQ(r.Errors, message);
  }
}

}  // namespace
