// Lists any bytes as a BASIC program and as a variables area. The first byte
// chooses the options: bit 0 "Show numbers", bit 1 "Speccy formatting", bit 2
// "128k BASIC", bit 3 the hexadecimal radix; the rest is the data, copied into
// a buffer of exactly its size so that any read beyond the count is caught.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tape/auxproc.h"
#include "views/basic.h"
#include "views/basic_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const int64_t count = int64_t(bytes.size());
  const TBasicOptions options{(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0,
                              TRadix{(choice & 8) != 0}};

  std::vector<std::string> lines;
  ListProgram(bytes.data(), count, lines, options);
  const size_t programLines = lines.size();
  const bool listed = ListVariables(bytes.data(), count, lines, options.Radix);
  if (listed != (lines.size() > programLines)) std::abort();

  // The view over the same bytes, with PROG and VARS inside them when there
  // is room, forwards and loaded downwards.
  const int32_t base = 23755;
  const int32_t vars = base + int32_t(count / 2);
  for (const bool reversed : {false, true}) {
    const TMemoryImage memory{bytes.data(), count, reversed ? base + int32_t(count) - 1 : base, reversed};
    if (BasicViewLines(memory, base, vars, options).size() < 3) std::abort();
  }
  return 0;
}
