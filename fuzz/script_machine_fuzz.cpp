// Runs any bytecode over any memories on a cleared machine, for at most one
// poll interval (2^20 instructions; fewer in a fuzzing build), and lists it.
// Input: code length (2 bytes), destination size (1 byte), the code, then the
// source memory (the rest).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "script/interpreter.h"
#include "tape/auxproc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t codeLength = std::min<size_t>(data[0] | (data[1] << 8), size - 3);
  const size_t destSize = data[2];
  // Exact-size copies, so that the sanitizer sees any access past an end.
  const std::vector<uint8_t> code(data + 3, data + 3 + codeLength);
  const std::vector<uint8_t> source(data + 3 + codeLength, data + size);
  std::vector<uint8_t> dest(destSize, 0xA5);

  TScriptMachine machine;
  machine.BeginParams(static_cast<uint32_t>(source.size()));
  machine.PushParam(static_cast<uint32_t>(destSize));
  const TRunResult run = RunScript(machine, code.data(), code.size(), source.data(), source.size(),
                                   dest.data(), dest.size(), StopAfterPolls(1));
  Check(run.R0 == machine.R[0]);
  Check(run.Executed < StopPollInterval);
  Check(machine.Flags < 4);
  Check(run.End != TRunEnd::Stopped || run.Executed == StopPollInterval - 1);

  const std::vector<std::string> listing = ListScript(code, TRadix{(codeLength & 1) != 0});
  Check(listing.size() <= code.size() * 2 + 1);
  return 0;
}
