// Building the Z-RLE pulse data of a CSW recording block from pulses
// measured in (fractional) samples, as they come: each pulse is rounded to
// whole samples with the fraction carried into the next one, so the block
// keeps the recording's timing to a sample however long it runs.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

class TCswBuilder {
 public:
  TCswBuilder();
  ~TCswBuilder();
  TCswBuilder(const TCswBuilder&) = delete;
  TCswBuilder& operator=(const TCswBuilder&) = delete;

  void Add(double samples);
  // Ends the stream and hands over the Z-RLE data; the builder is spent.
  std::vector<uint8_t> Finish();
  uint32_t PulseCount() const { return Count; }

 private:
  void Deflate(int flush);

  z_stream Stream{};
  std::vector<uint8_t> Rle;  // RLE bytes not yet compressed
  std::vector<uint8_t> Out;
  double Carried = 0;
  uint32_t Count = 0;
};
