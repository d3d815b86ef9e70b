// Disassembling 64 KiB with ROM labels and RST interpretation on, in both
// radixes, over pseudo-random bytes (every opcode, prefix chains, frequent RST
// 8 and RST 28 data) and over code made of common instructions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "views/disassembly.h"

namespace {

constexpr size_t Size = 65536;

std::vector<uint8_t> RandomBytes() {
  std::mt19937 random(1982);
  std::vector<uint8_t> bytes(Size);
  for (uint8_t& b : bytes) b = uint8_t(random());
  return bytes;
}

// Calls, loads and jumps to ROM addresses, the kind of code a tape holds.
std::vector<uint8_t> TypicalCode() {
  const std::vector<uint8_t> pattern = {0xCD, 0x6B, 0x0D, 0x3A, 0x08, 0x5C, 0xDD, 0x7E,
                                        0x05, 0x21, 0x00, 0x40, 0x18, 0xF0, 0xED, 0xB0,
                                        0xCB, 0x46, 0xFD, 0xCB, 0x01, 0xA6, 0xC9};
  std::vector<uint8_t> bytes;
  while (bytes.size() < Size) bytes.insert(bytes.end(), pattern.begin(), pattern.end());
  bytes.resize(Size);
  return bytes;
}

void Run(benchmark::State& state, const std::vector<uint8_t>& bytes, bool hex, bool opcodes) {
  const TDisOptions options{
      .ShowRomLabels = true, .InterpretRst = true, .Opcodes = opcodes, .Radix = TRadix{hex}};
  size_t lineCount = 0;
  for (auto _ : state) {
    std::vector<std::string> lines;
    Disassemble(bytes, lines, 0, options);
    lineCount = lines.size();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = double(lineCount);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_Disassemble64KRandom(benchmark::State& state) {
  static const std::vector<uint8_t> bytes = RandomBytes();
  Run(state, bytes, state.range(0) != 0, state.range(1) != 0);
}
BENCHMARK(BM_Disassemble64KRandom)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"hex", "opcodes"})
    ->Unit(benchmark::kMillisecond);

void BM_Disassemble64KTypicalCode(benchmark::State& state) {
  static const std::vector<uint8_t> bytes = TypicalCode();
  Run(state, bytes, false, true);
}
BENCHMARK(BM_Disassemble64KTypicalCode)->Unit(benchmark::kMillisecond);

}  // namespace
