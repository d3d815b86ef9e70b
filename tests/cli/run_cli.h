// Runs vemblo-cli's commands with the given argument text (words quoted for
// the shell where needed): Cli in-process, CliProcess as a user runs the
// built program.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "support/run_command.h"

// The words of a command line as a POSIX shell splits them, for the quoting
// ShellQuote makes: single quotes, and backslashes outside them.
inline std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\'')
        quoted = false;
      else
        word += c;
    } else if (c == '\'') {
      quoted = inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// setUp may make the streams terminals, catch Ctrl+C or give a sound output.
inline CommandResult Cli(const std::string& arguments,
                         const std::function<void(cli::TContext&)>& setUp = nullptr) {
  std::ostringstream out, err;
  cli::TContext context{out, err};
  if (setUp) setUp(context);
  CommandResult result;
  result.Status = cli::RunCli(ShellWords(arguments), context);
  result.Output = out.str();
  result.Errors = err.str();
  return result;
}

inline CommandResult CliProcess(const std::string& arguments) {
  return RunCommand(ShellQuote(VEMBLO_CLI) + " " + arguments);
}
