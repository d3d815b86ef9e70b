// The range arithmetic of the "Disassembly" view.
#include "views/disassembly_view.h"

#include <algorithm>

// Clips the requested address range to the addresses the data covers, then disassembles just that
// part. The sums are made in 64 bits, so they may go below 0 or past 65535 until the start address
// is cut to 16 bits at the end.
TDisassemblyRange DisassemblyRange(int64_t visibleLength, int32_t baseAddress, bool reverseOrder,
                                   int32_t disStart, int32_t disLength) {
  TDisassemblyRange range;
  int64_t first, count;
  if (!reverseOrder) {
    first = std::max<int64_t>(disStart, baseAddress);
    const int64_t end =
        std::min<int64_t>(int64_t(baseAddress) + visibleLength, int64_t(disStart) + disLength);
    count = end - first;
    range.Offset = first - baseAddress;
  } else {
    // Data loaded downwards may run below address 0; a range above the base
    // address then means the addresses just below 65536.
    first = disStart;
    int64_t last = int64_t(disStart) + disLength - 1;
    if (disStart > baseAddress) {
      first -= 65536;
      last -= 65536;
    }
    first = std::max<int64_t>(first, int64_t(baseAddress) - visibleLength + 1);
    count = std::min<int64_t>(last, baseAddress) - first + 1;
    // Base 100, 300 bytes and a start of 65500 give first = -36 and Offset 299 - 136 = 163.
    range.Offset = visibleLength - 1 - (baseAddress - first);
  }
  // A range that misses the data gives a count of 0 or less; the fresh result also drops the
  // Offset already set.
  if (count <= 0) return {};
  range.Count = count;
  // The cast brings a negative first back into range: -36 becomes 65500.
  range.Address = uint16_t(first);
  return range;
}

std::vector<std::string> DisassemblyListing(std::span<const uint8_t> visibleData, int32_t baseAddress,
                                            bool reverseOrder, int32_t disStart, int32_t disLength,
                                            const TDisOptions& options) {
  const TDisassemblyRange range =
      DisassemblyRange(int64_t(visibleData.size()), baseAddress, reverseOrder, disStart, disLength);
  std::vector<std::string> lines;
  if (range.Count > 0)
    Disassemble(visibleData.subspan(range.Offset, range.Count), lines, range.Address, options);
  return lines;
}
