// Describing every block of a large tape (about 20 000 blocks, 16 MB): the
// pass that runs after loading and after every edit of several blocks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "big_tape.h"
#include "put_bytes.h"
#include "script/decode_info.h"
#include "script/describe_all.h"
#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/describe.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

namespace {

// The XOR of every data byte but the last, computed by a script as a loader
// with its own checksum routine would:
//   MOV R0,0; MOV R1,0; MOV R2,R255; DEC R2
//   @L: CMP R1,R2; JNC @E; XOR B0R0,BYTE [R1]; INC R1; JMP @L; @E:
const std::vector<uint8_t> XorScript = {3,  0x10, 0, 0,    0, 0,    0, 0, 3, 0x10, 0,    1, 0,  0,  0, 0,
                                        3,  0x00, 0, 2,    0, 0xFF, 2, 0, 2, 10,   0x00, 0, 1,  0,  2, 21,
                                        47, 0,    6, 0x20, 8, 0,    8, 0, 1, 1,    0,    1, 20, 25, 0};

// The shared big tape places a Decode info record at the start of every
// group. The copy made here replaces each with a complete record of its own:
// a plain XOR at the end for most, a checksum script for a few and the group
// checksum option for every eighth, so that all three kinds of check run.
std::vector<uint8_t> RecordsReplaced(const TTape& tape) {
  std::vector<uint8_t> image(tape.Image.begin(), tape.Image.begin() + TzxHeaderSize);
  int record = 0;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    const auto block = tape.Image.begin() + tape.Blocks[i].Offset;
    const bool isRecord = tape.BlockId(i) == idCustomInfo && tape.Blocks[i].Length >= 21 &&
                          std::equal(block + 1, block + 17, DecodeInfoIdentification);
    if (!isRecord) {
      image.insert(image.end(), block, block + tape.Blocks[i].Length);
      continue;
    }
    const bool scripted = record % 200 == 1;
    const uint8_t options = record % 8 == 3 ? optGroupChecksum : 0;
    ++record;
    // Options, no base address, one flag byte, no decryption, one checksum
    // byte at the end, and its script.
    std::vector<uint8_t> fields = {options, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0,
                                   1,       0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    if (scripted) {
      PutU32(fields.data() + 15, uint32_t(XorScript.size()));
      fields.insert(fields.end(), XorScript.begin(), XorScript.end());
    }
    image.push_back(idCustomInfo);
    image.insert(image.end(), DecodeInfoIdentification, DecodeInfoIdentification + 16);
    uint8_t length[4];
    PutU32(length, uint32_t(fields.size()));
    image.insert(image.end(), length, length + 4);
    image.insert(image.end(), fields.begin(), fields.end());
  }
  return image;
}

void LoadDescribedTape(TTape& tape) {
  const std::string bigTape = "/tmp/vemblo-bench-big.tzx";
  const std::string completed = "/tmp/vemblo-bench-big-records.tzx";
  WriteBigTape(bigTape);
  TLoadResult loaded = LoadFromFile(bigTape);
  if (loaded.Code != TLoadCode::Loaded) std::fprintf(stderr, "the tape did not load\n");
  tape = std::move(loaded.Tape);
  const std::vector<uint8_t> image = RecordsReplaced(tape);
  std::FILE* file = std::fopen(completed.c_str(), "wb");
  if (file) {
    std::fwrite(image.data(), 1, image.size(), file);
    std::fclose(file);
  }
  loaded = LoadFromFile(completed);
  if (loaded.Code != TLoadCode::Loaded) std::fprintf(stderr, "the completed tape did not load\n");
  tape = std::move(loaded.Tape);
  std::remove(completed.c_str());
}

void DescribeBigTape(benchmark::State& state) {
  TTape tape;
  LoadDescribedTape(tape);
  std::vector<std::string> descriptions;
  int records = 0;
  for (int i = 1; i <= tape.LastBlock; ++i) records += IsDecodeInfo(tape, i) ? 1 : 0;
  TScriptMachine machine;
  TBlockLooks looks;
  for (auto _ : state) {
    DescribeAll(machine, tape, descriptions, looks, TRadix{});
    benchmark::DoNotOptimize(descriptions.data());
  }
  int red = 0, group = 0;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    red += looks[size_t(i)].Color == clRed ? 1 : 0;
    group += (looks[size_t(i)].Flags & bfGroupChecksum) ? 1 : 0;
  }
  if (red != 0) state.SkipWithError("a block of the generated tape failed its checksum");
  state.counters["blocks"] = tape.LastBlock;
  state.counters["MB"] = double(tape.Image.size()) / (1 << 20);
  state.counters["records"] = records;
  state.counters["group_checked"] = group;
}
BENCHMARK(DescribeBigTape)->Unit(benchmark::kMillisecond);

// One group of 480 KB of data, then 10 000 group checksum records without a
// script, their checksum position alternating between the first byte and the
// last, each before a one-byte block. Every record checks the whole joined
// group, so the group's XOR must be worked out once, not once per record.
std::vector<uint8_t> GroupXorTape() {
  std::vector<uint8_t> image(TzxHeader, TzxHeader + TzxHeaderSize);
  const auto standardBlock = [&](size_t size, uint8_t fill) {
    image.push_back(idStandardSpeed);
    Put16(image, 1000);
    Put16(image, uint32_t(size));
    image.insert(image.end(), size, fill);
  };
  image.push_back(idGroupStart);
  image.push_back(5);
  image.insert(image.end(), {'g', 'r', 'o', 'u', 'p'});
  for (int i = 0; i < 10; ++i) standardBlock(48 * 1024, uint8_t(i * 37));
  for (int i = 0; i < 10000; ++i) {
    const uint32_t position = i % 2 == 0 ? 0 : 0xFFFFFFFF;
    std::vector<uint8_t> fields = {optGroupChecksum, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 1};
    Put32(fields, position);
    Put32(fields, 0);  // no script
    image.push_back(idCustomInfo);
    image.insert(image.end(), DecodeInfoIdentification, DecodeInfoIdentification + 16);
    Put32(image, uint32_t(fields.size()));
    image.insert(image.end(), fields.begin(), fields.end());
    standardBlock(1, uint8_t(i));
  }
  image.push_back(idGroupEnd);
  return image;
}

void DescribeGroupXor(benchmark::State& state) {
  const std::string file = "/tmp/vemblo-bench-group-xor.tzx";
  const std::vector<uint8_t> image = GroupXorTape();
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(image.data(), 1, image.size(), out);
    std::fclose(out);
  }
  TLoadResult loaded = LoadFromFile(file);
  std::remove(file.c_str());
  if (loaded.Code != TLoadCode::Loaded) {
    state.SkipWithError("the group tape did not load");
    return;
  }
  const TTape& tape = loaded.Tape;
  std::vector<std::string> descriptions;
  TScriptMachine machine;
  TBlockLooks looks;
  for (auto _ : state) {
    DescribeAll(machine, tape, descriptions, looks, TRadix{});
    benchmark::DoNotOptimize(descriptions.data());
  }
  int group = 0;
  for (int i = 1; i <= tape.LastBlock; ++i) group += (looks[size_t(i)].Flags & bfGroupChecksum) ? 1 : 0;
  if (group == 0) state.SkipWithError("no block was checked as part of its group");
  state.counters["blocks"] = tape.LastBlock;
  state.counters["group_checked"] = group;
}
BENCHMARK(DescribeGroupXor)->Unit(benchmark::kMillisecond);

}  // namespace
