// Disassembles any bytes: the first byte chooses the options (bit 0 "Show ROM
// labels", bit 1 "Interpret RST calls", bit 2 "Opcodes", bit 3 hexadecimal
// radix), the next two the start address; the rest is the code. Every line
// must start at a byte of the range, so there are never more lines than bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "views/disassembly.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const TDisOptions options{.ShowRomLabels = (data[0] & 1) != 0,
                            .InterpretRst = (data[0] & 2) != 0,
                            .Opcodes = (data[0] & 4) != 0,
                            .Radix = TRadix{(data[0] & 8) != 0}};
  const uint16_t start = uint16_t(data[1] | (data[2] << 8));
  const std::span<const uint8_t> code(data + 3, size - 3);
  std::vector<std::string> lines;
  Disassemble(code, lines, start, options);
  if (lines.size() > code.size()) std::abort();
  const size_t addressWidth = size_t(options.Radix.WordWidth());
  for (const std::string& line : lines)
    if (line.size() <= addressWidth + 2) std::abort();
  return 0;
}
