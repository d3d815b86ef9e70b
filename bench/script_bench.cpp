// Speed of the script machine (instructions per second, as items/s) on a
// tight counting loop and on a checksum script over a 48 KB block.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "script/interpreter.h"
#include "tape/auxproc.h"

namespace {

std::vector<uint8_t> AssembleText(const std::vector<std::string>& lines) {
  return AssembleScript(lines, TRadix{});
}

void RunMeasured(benchmark::State& state, const std::vector<uint8_t>& code,
                 const std::vector<uint8_t>& data) {
  uint64_t executed = 0;
  TScriptMachine machine;
  for (auto _ : state) {
    machine.BeginParams(static_cast<uint32_t>(data.size()));
    const TRunResult run = RunScript(machine, code.data(), code.size(), data.data(), data.size(), nullptr, 0,
                                     [] { return false; });
    benchmark::DoNotOptimize(run.R0);
    executed += run.Executed;
  }
  state.SetItemsProcessed(static_cast<int64_t>(executed));
}

// Three instructions a turn: register INC, CMP with an immediate, JNZ.
void BM_TightLoop(benchmark::State& state) {
  const std::vector<uint8_t> code =
      AssembleText({"MOV R1,0", "@L: INC R1", "CMP R1,3000000", "JNZ @L", "MOV R0,R1"});
  RunMeasured(state, code, {});
}
BENCHMARK(BM_TightLoop)->Unit(benchmark::kMillisecond);

// XOR of a 48 KB block's bytes: memory reads by register, byte parts.
void BM_ChecksumScript(benchmark::State& state) {
  const std::vector<uint8_t> code = AssembleText({"MOV R0,0", "MOV R1,0", "@LOOP: CMP R1,RFF", "JNC @END",
                                                  "XOR B0R0,[R1]", "INC R1", "JMP @LOOP", "@END:"});
  std::vector<uint8_t> data(49152);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  RunMeasured(state, code, data);
}
BENCHMARK(BM_ChecksumScript)->Unit(benchmark::kMicrosecond);

}  // namespace
