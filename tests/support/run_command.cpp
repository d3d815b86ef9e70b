/*
 * Runs a shell command with both output streams sent to files in a temporary folder, then reads
 * them back before that folder is removed on return.
 */
#include "support/run_command.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/tape_builder.h"

namespace {

std::string Slurp(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a'b becomes 'a'\''b': close, escaped quote,
  // reopen.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunCommand(const std::string& commandLine) {
  TempDir dir;
  const std::string out = dir.Path("out"), err = dir.Path("err");
  const int raw = std::system((commandLine + " >" + ShellQuote(out) + " 2>" + ShellQuote(err)).c_str());
  CommandResult result;
  // Without a normal exit there is no exit code, so Status is -1.
  result.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.Output = Slurp(out);
  result.Errors = Slurp(err);
  return result;
}
