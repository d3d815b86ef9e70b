#include "recording/edge_finder.h"

#include <algorithm>
#include <utility>

namespace {

// Envelopes fall towards the signal with a time constant long beside the
// longest pulse of a loader (about 0.6 ms) and short beside the gaps between
// blocks, so a level that drifts is followed within a block.
constexpr double EnvelopeSeconds = 0.010;
// The amplitude of the recent signal fades over seconds: through the silence
// between two blocks it keeps the hysteresis above the hiss.
constexpr double AmplitudeSeconds = 5.0;
// Hysteresis as a share of the envelopes' distance, and its floor as a share
// of the long-term amplitude.
constexpr float HysteresisShare = 0.12f;
constexpr float FloorShare = 0.1f;
// And a floor of its own, of full scale: the dither of digital silence is
// no signal.
constexpr float SilenceFloor = 0.002f;

}  // namespace

TEdgeFinder::TEdgeFinder(int32_t sampleRate, TEdgeSink sink)
    : Sink(std::move(sink)),
      EnvelopeDecay(float(1.0 / (EnvelopeSeconds * sampleRate))),
      AmplitudeDecay(float(1.0 / (AmplitudeSeconds * sampleRate))) {}

void TEdgeFinder::Push(const float* samples, size_t count) {
  for (size_t k = 0; k < count; ++k, ++Index) {
    const float x = samples[k];
    if (!Started) {
      High = Low = Previous = x;
      Started = true;
      continue;
    }
    High = x > High ? x : High - (High - x) * EnvelopeDecay;
    Low = x < Low ? x : Low + (x - Low) * EnvelopeDecay;
    const float span = High - Low;
    Amplitude = span > Amplitude ? span : Amplitude - Amplitude * AmplitudeDecay;
    const float mid = (High + Low) * 0.5f;
    const float hysteresis = std::max({span * HysteresisShare, Amplitude * FloorShare, SilenceFloor});
    // The crossing of the midpoint between the previous sample and this one.
    if ((Previous < mid) != (x < mid)) {
      const double at = double(Index - 1) + double(mid - Previous) / double(x - Previous);
      (x > Previous ? LastRise : LastFall) = at;
    }
    // An edge counts once the signal is clear of the hysteresis band; it is
    // timed at the midpoint crossing that led there, not at the band.
    if (!Up && x > mid + hysteresis) {
      Up = true;
      LastEdge = std::max(LastEdge, LastRise);
      Sink(LastEdge);
    } else if (Up && x < mid - hysteresis) {
      Up = false;
      LastEdge = std::max(LastEdge, LastFall);
      Sink(LastEdge);
    }
    Previous = x;
  }
}
