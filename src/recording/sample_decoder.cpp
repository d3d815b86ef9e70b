/*
 * Turns edge times into pulse lengths by taking each edge's distance from the one before.
 */
#include "recording/sample_decoder.h"

#include <utility>

TSampleDecoder::TSampleDecoder(int32_t sampleRate, bool cswOnly, TBlockFinder::TBlockSink sink)
    : Blocks(sampleRate, cswOnly, std::move(sink)), Edges(sampleRate, [this](double at) { Edge(at); }) {}

void TSampleDecoder::Edge(double at) {
  if (Started)
    Blocks.Pulse(at - LastEdge);
  else
    Blocks.Begin(at);
  Started = true;
  LastEdge = at;
}

// With no edge found there is no last edge to measure from, so the tail is 0.
void TSampleDecoder::Finish() { Blocks.Finish(Started ? double(Edges.Position()) - LastEdge : 0); }
