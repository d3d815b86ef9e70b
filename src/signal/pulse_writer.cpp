#include "signal/pulse_writer.h"

#include <cmath>
#include <ostream>

#include "tape/errors.h"

namespace {

constexpr double TStatesPerSecond = 3500000;

// The time of sample k of a pulse from the pulse's start, in extended
// precision as the sample grid is carried from pulse to pulse.
long double SampleTime(int64_t k, int32_t rate, double phase) { return (long double)k / rate + phase; }

// The number of samples that fall within a pulse, the first k whose time is
// not before its end, and that time. An estimate from double arithmetic is
// corrected against SampleTime itself, so the count is exactly that of
// stepping k up one by one.
int64_t SamplesInPulse(double duration, int32_t rate, double phase, long double& end) {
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
  s.Mic.Advance(s.Level, s.PulseDuration);
  s.PulseDuration = double(tstates) / TStatesPerSecond;
  long double end = 0;
  const int64_t n = SamplesInPulse(s.PulseDuration, s.SampleRate, s.SamplePhase, end);
  if (n > 0) {
    TMicSamples samples(s.Mic, s.SamplePhase, s.SampleRate);
    for (int64_t left = n; left > 0;) {
      if (s.WritePos == s.BufferEnd) BufferFull(s);
      const int64_t run = std::min<int64_t>(left, s.BufferEnd - s.WritePos);
      samples.Fill(s.WritePos, run);
      s.WritePos += run;
      left -= run;
      if (s.WritePos == s.BufferEnd) BufferFull(s);
    }
  }
  s.SamplePhase = double(end - s.PulseDuration);
}
