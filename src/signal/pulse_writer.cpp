#include "signal/pulse_writer.h"

#include <cmath>
#include <ostream>

#include "signal/mic.h"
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

void BufferFull(TTape& tape) {
  if (tape.LiveMode) {
    tape.BufferFull.Set();
    tape.BufferFree.Wait();
  } else {
    const std::streamsize size = tape.BufferEnd - tape.SampleBuffer.data();
    if (!tape.OutStream->write(reinterpret_cast<const char*>(tape.SampleBuffer.data()), size))
      throw EInOutError("Error writing the samples");
    tape.WritePos = tape.SampleBuffer.data();
    if (tape.ProgressStep && !tape.ProgressStep()) tape.CancelPlay = true;
  }
  if (tape.CancelPlay) throw EPlayCancel();
}

}  // namespace

void EmitPulse(TTape& tape, int level, int64_t tstates) {
  if (tape.LevelPending) {
    tape.LevelPending = false;
    tape.Level = tape.PendingLevel;
  } else {
    tape.Level = uint8_t(level != 0);
  }
  // A pulse that lasts no time gets no sample and leaves no trace in the
  // circuit, whose output depends on the input level over time: only the
  // level it sets counts, for the pulses that toggle from it. The circuit
  // takes the next pulse's level over the time of the last pulse that
  // lasted.
  if (tstates <= 0) return;
  MicAdvance(tape.Level, tape.PulseDuration);
  tape.PulseDuration = double(tstates) / TStatesPerSecond;
  long double end = 0;
  const int64_t n = SamplesInPulse(tape.PulseDuration, tape.SampleRate, tape.SamplePhase, end);
  if (n > 0) {
    TMicSamples samples(tape.SamplePhase, tape.SampleRate, tape.MicEmulation);
    for (int64_t left = n; left > 0;) {
      if (tape.WritePos == tape.BufferEnd) BufferFull(tape);
      const int64_t run = std::min<int64_t>(left, tape.BufferEnd - tape.WritePos);
      samples.Fill(tape.WritePos, run);
      tape.WritePos += run;
      left -= run;
      if (tape.WritePos == tape.BufferEnd) BufferFull(tape);
    }
  }
  tape.SamplePhase = double(end - tape.PulseDuration);
}
