// A large, realistic tape image for benchmarks: about 20 000 blocks in about
// 16 MB, mixing header/data pairs at standard speed, turbo blocks, pure tones,
// pulse sequences, pauses, texts and groups, and Decode info records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of the TZX file; the same seed gives the same file.
std::vector<uint8_t> MakeBigTape(int blocks = 20000, int64_t bytes = 16 << 20, uint32_t seed = 1);

// Writes MakeBigTape() to fileName.
void WriteBigTape(const std::string& fileName);
