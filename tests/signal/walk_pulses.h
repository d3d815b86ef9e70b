// The pulses of a tape's walk, as the pulse generator hands them to a pulse
// sink (no samples, no closing pause), and the signal they make: the level
// over time, without the pulses of no length and with no two intervals in
// a row at the same level.
#pragma once

#include <cstdint>
#include <vector>

#include "signal/pulse_sink.h"
#include "signal/pulses.h"
#include "signal/render_session.h"
#include "tape/tape_flow.h"
#include "tape/tapes.h"

struct TLevelPulse {
  int Level = 0;
  int64_t TStates = 0;
  bool operator==(const TLevelPulse&) const = default;
};

inline std::vector<TLevelPulse> WalkPulses(const TTape& tape) {
  struct TRecorder : TPulseSink {
    std::vector<TLevelPulse> Pulses;
    void Pulse(int level, int64_t tstates) override { Pulses.push_back({level, tstates}); }
    void Section(TPulseSection) override {}
  } recorder;
  TRenderSession session(tape, TRenderOptions{44100, false, false});
  session.PulseSink = &recorder;
  TTapeFlow flow(tape, 1);
  for (int32_t i = flow.Next(); i != 0; i = flow.Next()) EmitBlock(session, i);
  return recorder.Pulses;
}

inline std::vector<TLevelPulse> SignalOf(const std::vector<TLevelPulse>& pulses) {
  std::vector<TLevelPulse> signal;
  for (const TLevelPulse& p : pulses) {
    if (p.TStates == 0) continue;
    if (!signal.empty() && signal.back().Level == p.Level) {
      signal.back().TStates += p.TStates;
    } else {
      signal.push_back(p);
    }
  }
  return signal;
}
