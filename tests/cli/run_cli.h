// Runs the built vemblo-cli as a user runs it, with the given argument text
// (words quoted for the shell where needed).
#pragma once

#include <string>

#include "support/run_command.h"

inline CommandResult Cli(const std::string& arguments) {
  return RunCommand(ShellQuote(VEMBLO_CLI) + " " + arguments);
}
