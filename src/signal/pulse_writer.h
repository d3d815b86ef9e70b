// The pulse writer: lays samples at the tape's sample rate over each pulse
// and hands full buffers on, to the WAV file or to the live sound output.
//
// A sample falls at every multiple of 1/SampleRate from the start of a walk;
// SamplePhase carries the time of the next one across pulses, so a pulse
// shorter than the sample spacing may get no sample at all while its time
// still counts.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "signal/render_session.h"

// A rendering stopped at the user's request. It carries no message: it ends
// the rendering silently.
class EPlayCancel : public std::runtime_error {
 public:
  EPlayCancel() : std::runtime_error("") {}
};

// The deck asked the live walk to start again (RestartAt): it ends the walk
// where it is, and the playback thread begins the next one.
class EPlayRestart : public std::runtime_error {
 public:
  EPlayRestart() : std::runtime_error("") {}
};

// Writes one pulse of tstates T-states (3 500 000 a second) at level (0 or
// 1; a pending level from a Set signal level block takes its place) into the
// buffer at WritePos, or hands it to the session's PulseSink when it has one.
// At every full buffer: with LiveMode off the buffer is written to OutStream
// and ProgressStep is called (false from it sets CancelPlay); with LiveMode on
// BufferFull is set and the writer waits for BufferFree, after which WritePos
// and BufferEnd point at the next region. Then a set CancelPlay throws
// EPlayCancel, and a set RestartAt EPlayRestart. The session's shape inverts,
// scales and stretches the pulse (signal_shape.h). A failed write throws EInOutError
// "Error writing the samples".
void EmitPulse(TRenderSession& session, int level, int64_t tstates);
