// The "BASIC listing" view of the Data Window.
#include "views/basic_view.h"

#include <algorithm>

TArea AreaAt(const TMemoryImage& memory, int32_t address) {
  int64_t index = 0;
  if (memory.ReverseOrder) {
    // Loaded downwards, the last byte lies at BaseAddress. An address above the base belongs to
    // the part that wrapped below 0: with base 10 and 100 bytes, address 65530 gives 65619 - 65536
    // = 83.
    index = memory.Length - 1 - (int64_t(memory.BaseAddress) - address);
    if (address > memory.BaseAddress) index -= 65536;
    if (index < 0) return {0, 0};
  } else {
    index = int64_t(address) - memory.BaseAddress;
    // An index beyond the data is not caught here; it makes Count negative, which callers must
    // test before using Index.
    if (index < 0) index += 65536;
  }
  return {index, std::min<int64_t>(memory.Length - index, 65536 - int64_t(address))};
}

std::vector<std::string> BasicViewLines(const TMemoryImage& memory, int32_t progAddress, int32_t varsAddress,
                                        const TBasicOptions& options) {
  std::vector<std::string> lines;
  const TArea program = AreaAt(memory, progAddress);
  if (program.Count > 0) ListProgram(memory.Bytes + program.Index, program.Count, lines, options);
  lines.push_back(std::string(91, '='));
  lines.push_back("Variables:");
  const TArea variables = AreaAt(memory, varsAddress);
  // Count is tested first, so ListVariables runs only on a non-empty area.
  if (variables.Count <= 0 ||
      !ListVariables(memory.Bytes + variables.Index, variables.Count, lines, options.Radix)) {
    lines.push_back("none");
  }
  return lines;
}
