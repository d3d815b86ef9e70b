// Runs a command line through the shell and captures what it printed.
#pragma once

#include <string>

struct CommandResult {
  int Status = -1;     // exit status
  std::string Output;  // standard output
  std::string Errors;  // standard error
};

CommandResult RunCommand(const std::string& commandLine);

// Quotes a word for the shell.
std::string ShellQuote(const std::string& word);
