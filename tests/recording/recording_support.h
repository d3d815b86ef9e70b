// Helpers of the recording tests: tapes to render, their data blocks, and
// spoiling a rendering with sox or a flutter of our own.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "recording/recording.h"
#include "support/tape_builder.h"
#include "tape/tapes.h"

// Bytes that pass the XOR checksum: flag, body, checksum.
Bytes WithChecksum(uint8_t flag, const Bytes& body);
// count pseudo-random bytes from seed.
Bytes Noise(size_t count, uint32_t seed);

// A short tape: a Standard speed header and data, a Turbo speed block of
// other timings ending in 5 bits, and a tone with pulses that are no data.
Bytes ShortTape();

// The data of the tape's Standard and Turbo speed blocks, in order, with
// the used bits of each one's last byte.
struct TDataBlock {
  Bytes Data;
  int UsedBits = 8;
  bool operator==(const TDataBlock&) const = default;
};
// Failures show sizes and used bits, not every byte.
void PrintTo(const TDataBlock& block, std::ostream* out);
std::vector<TDataBlock> DataBlocks(const TTape& tape);

// Renders the tape file at rate, through the MIC model or as a square wave.
void Render(const std::string& tapeFile, const std::string& wavFile, int rate, bool mic);

// Runs sox on in with the effect words; the output file is out, 16-bit.
void Sox(const std::string& in, const std::string& out, const std::string& effects);

// Mixes white noise of level (of full scale) into in.
void MixNoise(const std::string& in, const std::string& out, double level);

// Wow and flutter of a tape deck: the 8-bit WAV that our rendering writes,
// played back with its speed swinging by depth (0.03 = 3 %) at hz.
void Flutter(const std::string& in, const std::string& out, double depth, double hz);
