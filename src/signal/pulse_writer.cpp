#include "signal/pulse_writer.h"

#include <cmath>
#include <ostream>

#include "tape/errors.h"

namespace {

constexpr double TStatesPerSecond = 3500000;

// The time of sample k of a pulse from the pulse's start, in extended
// precision as the sample grid is carried from pulse to pulse.
long double SampleTime(int64_t k, double rate, double phase) { return (long double)k / rate + phase; }

// The number of samples that fall within a pulse, the first k whose time is
// not before its end, and that time. An estimate from double arithmetic is
// corrected against SampleTime itself, so the count is exactly that of
// stepping k up one by one.
int64_t SamplesInPulse(double duration, double rate, double phase, long double& end) {
  if (!(phase < duration)) {
    end = phase;
    return 0;
  }
  int64_t n = std::max<int64_t>(1, int64_t(std::ceil((duration - phase) * rate)));
  while (n > 1 && SampleTime(n - 1, rate, phase) >= duration) --n;
  for (end = SampleTime(n, rate, phase); end < duration; end = SampleTime(++n, rate, phase)) {
  }
  return n;
}

void BufferFull(TRenderSession& s) {
  if (s.LiveMode) {
    s.BufferFull.Set();
    s.BufferFree.Wait();
  } else {
    const std::streamsize size = s.BufferEnd - s.SampleBuffer.data();
    if (!s.OutStream->write(reinterpret_cast<const char*>(s.SampleBuffer.data()), size))
      throw EInOutError("Error writing the samples");
    s.WritePos = s.SampleBuffer.data();
    if (s.ProgressStep && !s.ProgressStep()) s.CancelPlay = true;
  }
  if (s.CancelPlay) throw EPlayCancel();
  if (s.RestartAt) throw EPlayRestart();
}

// Volume below 100 % scales the samples just written.
void ApplyVolume(const TRenderSession& s, uint8_t* samples, int64_t n) {
  if (s.Shape.Volume == 100) return;
  for (int64_t k = 0; k < n; ++k) samples[k] = s.VolumeOf[samples[k]];
}

}  // namespace

void EmitPulse(TRenderSession& s, int level, int64_t tstates) {
  if (s.LevelPending) {
    s.LevelPending = false;
    s.Level = s.PendingLevel;
  } else {
    s.Level = uint8_t(level != 0);
  }
  if (s.PulseSink) {
    s.PulseSink->Pulse(s.Level, tstates);
    return;
  }
  // A pulse that lasts no time gets no sample and leaves no trace in the
  // circuit, whose output depends on the input level over time: only the
  // level it sets counts, for the pulses that toggle from it. The circuit
  // takes the next pulse's level over the time of the last pulse that
  // lasted.
  if (tstates <= 0) return;
  // Pulse durations and the sample phase are kept in the tape's time; the
  // speed stretches them into the time of the output, where the samples are
  // 1 / SampleRate apart and the circuit runs. In the tape's time the samples
  // are thus 1 / gridRate apart. At 100 % both times are the same, exactly.
  const double stretch = 100.0 / s.Shape.Speed;
  const double gridRate = double(s.SampleRate) * 100 / s.Shape.Speed;
  s.Mic.Advance(s.Level ^ int(s.Shape.Invert), s.PulseDuration * stretch);
  s.PulseDuration = double(tstates) / TStatesPerSecond;
  s.WalkTStates += double(tstates);
  long double end = 0;
  const int64_t n = SamplesInPulse(s.PulseDuration, gridRate, s.SamplePhase, end);
  if (n > 0) {
    TMicSamples samples(s.Mic, s.SamplePhase * stretch, s.SampleRate);
    for (int64_t left = n; left > 0;) {
      if (s.WritePos == s.BufferEnd) BufferFull(s);
      const int64_t run = std::min<int64_t>(left, s.BufferEnd - s.WritePos);
      samples.Fill(s.WritePos, run);
      ApplyVolume(s, s.WritePos, run);
      s.SampleCount += run;
      s.WritePos += run;
      left -= run;
      if (s.WritePos == s.BufferEnd) BufferFull(s);
    }
  }
  s.SamplePhase = double(end - s.PulseDuration);
}
