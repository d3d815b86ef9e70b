// vemblo-cli as a function: the program's main() and the tests call it alike.
// Exit status 0 = done, 1 = a check or comparison failed, 2 = usage or file
// error; errors are one line on the error stream.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "cli/cli.h"

namespace cli {

// Runs the command line args (without the program's name).
int RunCli(std::span<const std::string> args, TContext& context);
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace cli
