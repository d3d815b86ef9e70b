// Helpers of the signal tests: rendering a tape's walk into memory, and the
// samples a list of pulses must give, worked out sample by sample the plain
// way (one time per sample, compared with the pulse's end).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "signal/render_session.h"
#include "support/tape_from_bytes.h"
#include "tape/settings.h"
#include "tape/tapes.h"

struct TPulse {
  int Level;
  int64_t TStates;
};

// Builds the pulses a walk should give, keeping the level the way the pulse
// generator does: a walk starts at level 0 and toggling pulses invert it.
class Expect {
 public:
  Expect& Toggle(int64_t tstates, int64_t count = 1);
  Expect& At(int level, int64_t tstates);
  // A pause block's pulses: a 1 ms edge, then low.
  Expect& Pause(int ms);
  // The pulses followed by the closing pause of a WAV rendering.
  std::vector<TPulse> Closed() const;

  std::vector<TPulse> Pulses;
  int Level = 0;
};

// The square-wave samples of pulses at rate, from the start of a walk.
Bytes SquareSamples(const std::vector<TPulse>& pulses, int32_t rate);

// Runs RunTape on session from block start into memory (through a buffer of
// bufferSize bytes, written out whenever full) and returns every sample.
Bytes RenderSamples(TRenderSession& session, int start = 1, size_t bufferSize = 4096);
// The same for tape at rate, through the MIC model (mic) or as a square wave.
Bytes RenderSamples(const TTape& tape, int32_t rate, bool mic, int start = 1, size_t bufferSize = 4096);
// The same for tape with options.
Bytes RenderSamples(const TTape& tape, const TRenderOptions& options, int start = 1);

// The options of rendering a file at rate, through the MIC model (mic) or as
// a square wave.
inline TRenderOptions WavOptions(int32_t rate, bool mic) { return TRenderOptions{rate, mic, false}; }

// A render session over an empty tape at 44 100 Hz, through the MIC model
// (mic) or as a square wave: for driving the pulse writer directly.
struct TBlankSession {
  explicit TBlankSession(bool mic) : Session(Tape, WavOptions(44100, mic)) {}
  TTape Tape;
  TRenderSession Session;
};

// Loads file into tape.
void Load(TTape& tape, const Bytes& file);

// Expects equal sample streams; on a difference tells where it is.
void ExpectSameSamples(const Bytes& actual, const Bytes& expected);
