// One rendering of a tape into samples: the pulse walker's position and
// level, the sample grid, where full buffers go, the MIC circuit, the CSW
// pulse stream and, for live playback, the hand-over with the deck. Each
// rendering owns one; two sessions share nothing, so two tapes render at
// the same time on two threads. The tape is only read.
//
// To be used as follows: make a session for the tape and the options, set
// the sink (OutStream and SampleBuffer for a file, or the deck's regions in
// live mode) and PlayBlock, then call RunTape (pulses.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "signal/mic.h"
#include "signal/pulse_sink.h"
#include "tape/autoreset_event.h"
#include "tape/auxproc.h"
#include "tape/csw_pulses.h"
#include "tape/tapes.h"

struct TRenderOptions {
  int32_t SampleRate = 44100;
  // The MIC output model, or a plain square wave.
  bool MicEmulation = true;
  // Live playback hands full buffers to the deck instead of writing them.
  bool LiveMode = false;
  // The radix of the numbers in the consistency check's message.
  TRadix Radix{};
};

class TRenderSession {
 public:
  TRenderSession(const TTape& tape, const TRenderOptions& options)
      : Tape(tape),
        SampleRate(options.SampleRate),
        LiveMode(options.LiveMode),
        Radix(options.Radix),
        Mic(options.MicEmulation) {}
  TRenderSession(const TRenderSession&) = delete;
  TRenderSession& operator=(const TRenderSession&) = delete;

  const TTape& Tape;

  // State of the pulse walker and the pulse writer.
  uint8_t Level = 0;
  bool LevelPending = false;
  uint8_t PendingLevel = 0;
  int32_t SampleRate;
  double PulseDuration = 0;
  double SamplePhase = 0;
  std::ostream* OutStream = nullptr;
  std::vector<uint8_t> SampleBuffer;
  // Called at every full buffer written to OutStream; false asks to cancel.
  std::function<bool()> ProgressStep;
  bool LiveMode;
  const TRadix Radix;
  // The block being played; the deck follows it from its own thread.
  std::atomic<int32_t> PlayBlock{0};
  TMicCircuit Mic;
  TCswPulseReader Csw;
  // When set, pulses go here and no samples are made.
  TPulseSink* PulseSink = nullptr;

  // Hand-over with the deck during live playback. WritePos and BufferEnd
  // change hands through the two events; the flags are read by both sides
  // at any time.
  std::atomic<bool> CancelPlay{false};
  std::atomic<bool> PlayDone{false};
  uint8_t* WritePos = nullptr;
  uint8_t* BufferEnd = nullptr;
  TAutoResetEvent BufferFull;
  TAutoResetEvent BufferFree;
};
