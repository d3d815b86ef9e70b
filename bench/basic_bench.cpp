// Listing a 40 KB BASIC program, as the Data Window's BASIC view does for a
// large program block: typical lines of keywords, variables, strings and
// numbers with their hidden 5-byte forms, plus integer and floating numbers.
// Then 16 and 64 KiB of data whose stored lengths do not match its text, listed as
// a program and as a variables area: each line or array would run over all
// the rest, which the listing's bound keeps in check.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "views/basic.h"

namespace {

void AddNumber(std::vector<uint8_t>& text, const std::string& digits, const std::vector<uint8_t>& form) {
  text.insert(text.end(), digits.begin(), digits.end());
  text.push_back(14);
  text.insert(text.end(), form.begin(), form.end());
}

// Lines like: 10 FOR i=1 TO 250: PRINT AT i,3.14159; INK 2;"HELLO": POKE 23606,PEEK 23670: NEXT i
std::vector<uint8_t> Program(size_t size) {
  std::vector<uint8_t> program;
  for (int number = 10; program.size() < size; number += 10) {
    std::vector<uint8_t> text = {0xEB, 'i', '='};
    AddNumber(text, "1", {0, 0, 1, 0, 0});
    text.push_back(0xCC);
    AddNumber(text, "250", {0, 0, 250, 0, 0});
    text.insert(text.end(), {':', 0xF5, 0xAC, 'i', ','});
    AddNumber(text, "3.14159", {0x82, 0x49, 0x0F, 0xCF, 0x80});
    text.insert(text.end(), {';', 0xD9});
    AddNumber(text, "2", {0, 0, 2, 0, 0});
    text.insert(text.end(), {';', '"', 'H', 'E', 'L', 'L', 'O', '"', ':', 0xF4});
    AddNumber(text, "23606", {0, 0, 0x36, 0x5C, 0});
    text.insert(text.end(), {',', 0xBE});
    AddNumber(text, "23670", {0, 0, 0x76, 0x5C, 0});
    text.insert(text.end(), {':', 0xF3, 'i', 13});
    program.insert(program.end(), {uint8_t(number >> 8 & 0x3F), uint8_t(number), uint8_t(text.size()),
                                   uint8_t(text.size() >> 8)});
    program.insert(program.end(), text.begin(), text.end());
  }
  return program;
}

void Run(benchmark::State& state, const TBasicOptions& options) {
  const std::vector<uint8_t> program = Program(40 * 1024);
  size_t lineCount = 0;
  for (auto _ : state) {
    std::vector<std::string> lines;
    ListProgram(program.data(), int64_t(program.size()), lines, options);
    lineCount = lines.size();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = double(lineCount);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(program.size()));
}

void BM_ListProgram40K(benchmark::State& state) { Run(state, {}); }
void BM_ListProgram40KShowNumbersSpeccy(benchmark::State& state) { Run(state, {true, true, false}); }

// size bytes of the repeated piece.
std::vector<uint8_t> Repeated(std::vector<uint8_t> piece, int64_t size) {
  std::vector<uint8_t> bytes;
  while (int64_t(bytes.size()) < size) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

// Lines numbered 1 with length 0 and no 13.
void BM_ListProgramLengthsOf0(benchmark::State& state) {
  const std::vector<uint8_t> data = Repeated({0, 1, 0, 0}, state.range(0));
  for (auto _ : state) {
    std::vector<std::string> lines;
    ListProgram(data.data(), int64_t(data.size()), lines, {});
    benchmark::DoNotOptimize(lines.data());
  }
}

// Arrays of stored length 1 whose dimensions and elements run on.
void BM_ListVariablesLongArrays(benchmark::State& state) {
  const std::vector<uint8_t> data = Repeated({0x81, 1, 0, 0x81}, state.range(0));
  for (auto _ : state) {
    std::vector<std::string> lines;
    ListVariables(data.data(), int64_t(data.size()), lines, TRadix{});
    benchmark::DoNotOptimize(lines.data());
  }
}

BENCHMARK(BM_ListProgramLengthsOf0)
    ->Arg(16384)
    ->Arg(65536)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ListVariablesLongArrays)
    ->Arg(16384)
    ->Arg(65536)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ListProgram40K)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListProgram40KShowNumbersSpeccy)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
