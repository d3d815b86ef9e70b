// Rendering a whole tape into a WAV file: 8-bit unsigned mono PCM at a chosen
// sample rate, through the MIC model or as a square wave (the options'
// MicEmulation).
//
// To be used as follows: the caller creates the output (RenderWavFile does it
// for a named file), then RenderWav checks the tape, writes the header,
// walks the tape through a 524 288-byte buffer written out each time it is
// full, and completes the header. Memory use does not grow with the tape.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "signal/render_session.h"
#include "tape/settings.h"

inline constexpr int32_t MinSampleRate = 5000;
inline constexpr int32_t MaxSampleRate = 3500000;
inline constexpr int32_t WavBufferSize = 524288;
inline constexpr int WavHeaderSize = 44;

// Told the share of the tape rendered so far (0..1) at every full buffer and
// once at the end; returns false to cancel the rendering.
using TWavProgress = std::function<bool(double fraction)>;

// Throws EConvertError "Sample rate should be between 5000 and 3500000" for a
// rate outside those bounds.
void CheckSampleRate(int64_t rate);

// The options of rendering a file at rate, shaped and checked as the settings
// say.
inline TRenderOptions FileOptions(int32_t rate, const TSettings& settings, TSignalShape shape = {}) {
  return TRenderOptions{rate, settings.MicEmulation, false, settings.Radix(), shape};
}

// Renders tape into stream (at its start, which becomes the file's start)
// at the options' sample rate and shape and completes the header (the options'
// LiveMode is not looked at). Runs the consistency check first (its
// EConvertError leaves stream untouched, as does a shape out of range). A cancel through progress ends the
// rendering quietly with a valid file of what was rendered. Throws
// EConvertError for a bad rate, ECSWError for a CSW block that cannot be
// decoded, and EInOutError "Error writing the file " + fileName when the
// stream fails.
void RenderWav(const TTape& tape, const TRenderOptions& options, std::ostream& stream,
               const std::string& fileName, const TWavProgress& progress = {});

// Renders tape into a stream that cannot go back, such as a pipe: a first
// rendering that keeps nothing counts the samples, so the header carries the
// exact sizes before the first sample. A cancel through progress ends the
// samples in silence (the stream holds what the header says). Throws as
// RenderWav, fileName naming the stream.
void RenderWavStream(const TTape& tape, const TRenderOptions& options, std::ostream& stream,
                     const std::string& fileName, const TWavProgress& progress = {});

// Creates (or empties) fileName and renders tape into it. Throws EInOutError
// "Cannot create file " + fileName when it cannot be created, and what
// RenderWav throws.
void RenderWavFile(const TTape& tape, const TRenderOptions& options, const std::string& fileName,
                   const TWavProgress& progress = {});
