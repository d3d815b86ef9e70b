// The man page of vemblo-cli against the program's own --help: the same
// subcommands and the same options, so that neither goes stale alone.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cli/run_cli.h"

namespace {

const char* const ManPage = "data/man/vemblo-cli.1.in";

std::string ReadText(const std::string& fileName) {
  std::ifstream file(fileName);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> options;
  const std::regex option("--[a-z0-9][a-z0-9-]*");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

// The first word of each entry under the help's "Commands:" heading (entries
// are indented by two spaces, their continuation lines by more).
std::set<std::string> HelpCommands(const std::string& help) {
  std::set<std::string> commands;
  std::istringstream lines(help);
  bool inCommands = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with("ommands:")) {
      inCommands = true;
    } else if (line.empty()) {
      inCommands = false;
    } else if (inCommands && line.starts_with("  ") && line[2] != ' ') {
      commands.insert(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return commands;
}

// The page's source with groff's escaped hyphens and font changes taken out.
std::string PlainManPage() {
  std::string text = std::regex_replace(ReadText(ManPage), std::regex(R"(\\-)"), "-");
  return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

// The first word of each tagged paragraph under .SH COMMANDS.
std::set<std::string> ManCommands(const std::string& page) {
  std::set<std::string> commands;
  std::istringstream lines(page);
  bool inCommands = false, tagged = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH")) {
      inCommands = line == ".SH COMMANDS";
    } else if (inCommands && tagged) {
      commands.insert(line.substr(0, line.find(' ')));
    }
    tagged = line == ".TP";
  }
  return commands;
}

TEST(CliManPage, ListsTheSubcommandsAndOptionsOfHelp) {
  const CommandResult help = Cli("--help");
  ASSERT_EQ(help.Status, 0);
  const std::set<std::string> commands = HelpCommands(help.Output);
  ASSERT_GE(commands.size(), 10u) << help.Output;
  const std::string page = PlainManPage();
  ASSERT_FALSE(page.empty()) << ManPage;
  EXPECT_EQ(ManCommands(page), commands);

  // Each subcommand's own help, where it has one, names its options.
  std::set<std::string> options = LongOptions(help.Output);
  for (const std::string& command : commands) {
    const std::set<std::string> own = LongOptions(Cli(command + " --help").Output);
    options.insert(own.begin(), own.end());
  }
  EXPECT_EQ(LongOptions(page), options);
}

}  // namespace
