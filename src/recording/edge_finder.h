// Finding the edges of a tape signal in its samples, the way a recording of
// a real cassette needs: the midpoint between the signal's tracked upper and
// lower envelopes follows DC offset and slow drift (AC coupling), hysteresis
// around it ignores noise, and each edge is timed between two samples by
// interpolation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class TEdgeFinder {
 public:
  // Told the time of each edge, in samples from the start (fractional).
  using TEdgeSink = std::function<void(double at)>;

  TEdgeFinder(int32_t sampleRate, TEdgeSink sink);

  // Takes the next count samples (any scale; libsndfile gives -1..1).
  void Push(const float* samples, size_t count);
  // Samples taken so far.
  int64_t Position() const { return Index; }

 private:
  TEdgeSink Sink;
  // Per-sample decay of the envelopes towards the signal, and of the
  // long-term amplitude that sets the hysteresis floor in silence.
  float EnvelopeDecay;
  float AmplitudeDecay;
  float High = 0, Low = 0, Amplitude = 0;
  float Previous = 0;
  bool Up = false;
  bool Started = false;
  // The latest crossings of the midpoint upwards and downwards.
  double LastRise = 0, LastFall = 0;
  // Edges never go back in time, even when the band was left without a
  // crossing of its own (the midpoint moved past the signal).
  double LastEdge = 0;
  int64_t Index = 0;
};
