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

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

#include "signal/mic.h"
#include "signal/pulse_sink.h"
#include "signal/signal_shape.h"
#include "tape/autoreset_event.h"
#include "tape/auxproc.h"
#include "tape/csw_pulses.h"
#include "tape/tape_flow.h"
#include "tape/tapes.h"

struct TRenderOptions {
  int32_t SampleRate = 44100;
  // The MIC output model, or a plain square wave.
  bool MicEmulation = true;
  // Live playback hands full buffers to the deck instead of writing them.
  bool LiveMode = false;
  // The radix of the numbers in the consistency check's message.
  TRadix Radix{};
  // Invert, volume and speed (signal_shape.h).
  TSignalShape Shape{};
};

// A block a live walk came to: where its samples begin in the session's
// sample stream, the walk's flow just before it (a walk made again from
// there takes this block next) and the T-states walked before it.
struct TWalkStep {
  int64_t Sample = 0;
  int32_t Block = 0;
  TFlowMark Flow;
  double TStates = 0;
};

class TRenderSession {
 public:
  TRenderSession(const TTape& tape, const TRenderOptions& options)
      : Tape(tape),
        SampleRate(options.SampleRate),
        LiveMode(options.LiveMode),
        Radix(options.Radix),
        Mic(options.MicEmulation) {
    SetShape(options.Shape);
  }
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

  // The signal's shape and the volume it asks for, sample by sample. Live,
  // the deck changes it between hand-overs; it holds from the next pulse on.
  TSignalShape Shape;
  std::array<uint8_t, 256> VolumeOf{};
  void SetShape(const TSignalShape& shape) {
    Shape = shape;
    VolumeOf = VolumeTable(shape.Volume);
  }

  // Samples written and T-states walked since the playing began.
  int64_t SampleCount = 0;
  double WalkTStates = 0;
  // Live only: the blocks the walk came to, in walking order, and the step
  // the deck asks the walk to start again from (with BufferFree; the walk
  // then fills the region the deck set). The deck reads and trims the list
  // between hand-overs.
  std::deque<TWalkStep> Walked;
  std::optional<TWalkStep> RestartAt;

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
