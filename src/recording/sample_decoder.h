// Samples to blocks: the edge finder's edges become the pulses the block
// finder reads, the first edge starting the first pulse and the time after
// the last one ending the recording.
#pragma once

#include <cstddef>
#include <cstdint>

#include "recording/block_finder.h"
#include "recording/edge_finder.h"

class TSampleDecoder {
 public:
  TSampleDecoder(int32_t sampleRate, bool cswOnly, TBlockFinder::TBlockSink sink);
  TSampleDecoder(const TSampleDecoder&) = delete;
  TSampleDecoder& operator=(const TSampleDecoder&) = delete;

  void Push(const float* samples, size_t count) { Edges.Push(samples, count); }
  // The recording has ended: hands on the blocks still held.
  void Finish();
  // Samples taken so far.
  int64_t Position() const { return Edges.Position(); }

 private:
  void Edge(double at);

  TBlockFinder Blocks;
  TEdgeFinder Edges;
  bool Started = false;
  double LastEdge = 0;
};
