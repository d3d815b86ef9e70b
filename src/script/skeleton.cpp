// First skeleton of the assembler, lister and machine entry points; the real
// code replaces this file.
#include "script/interpreter.h"

std::vector<uint8_t> AssembleScript(std::span<const std::string>) { return {}; }

void ListScript(const uint8_t*, size_t, std::vector<std::string>& lines) { lines.clear(); }

std::vector<std::string> ListScript(std::span<const uint8_t> code) {
  std::vector<std::string> lines;
  ListScript(code.data(), code.size(), lines);
  return lines;
}

TRunResult RunScript(const uint8_t*, size_t, const uint8_t*, size_t, uint8_t*, size_t,
                     const TStopPoll&) {
  return {ScriptMachine().R[0], TRunEnd::Finished, 0};
}
