// Scripts written as one string with "\n" between lines, for short tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/interpreter.h"

inline std::vector<std::string> ScriptLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

inline std::vector<uint8_t> Assemble(std::string_view text, TRadix radix = {}) {
  return AssembleScript(ScriptLines(text), radix);
}
