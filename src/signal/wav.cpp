#include "signal/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <streambuf>

#include "signal/pulse_writer.h"
#include "signal/pulses.h"
#include "tape/auxproc.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/tape_length.h"

namespace {

// The 44-byte header of an 8-bit mono PCM file; the two sizes are filled in
// when the rendering is done.
void PutHeader(uint8_t* h, int32_t rate) {
  const uint8_t fixed[WavHeaderSize] = {'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                        ' ', 16,  0,   0,   0, 1, 0,   1,   0,   0,   0,   0,   0,   0,   0,
                                        0,   0,   1,   0,   8, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
  std::copy(std::begin(fixed), std::end(fixed), h);
  PutU32(h + 24, uint32_t(rate));
  PutU32(h + 28, uint32_t(rate));  // bytes per second: one byte a sample
}

// A size field holds 32 bits; a longer rendering says as much as it can.
uint32_t SizeField(int64_t size) {
  return uint32_t(std::min<int64_t>(size, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

void CheckSampleRate(int64_t rate) {
  if (rate < MinSampleRate || rate > MaxSampleRate)
    throw EConvertError("Sample rate should be between " + std::to_string(MinSampleRate) + " and " +
                        std::to_string(MaxSampleRate));
}

namespace {

// Takes samples and keeps none: the counting rendering of RenderWavStream.
class TDiscardBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Renders the samples of a checked tape into stream, after whatever it
// holds, and returns their number; stops early at a cancel through progress.
int64_t RenderSamples(const TTape& tape, const TRenderOptions& options, std::ostream& stream,
                      const std::string& fileName, const TWavProgress& progress) {
  TRenderOptions fileOptions = options;
  fileOptions.LiveMode = false;
  TRenderSession session(tape, fileOptions);
  session.OutStream = &stream;
  session.SampleBuffer.assign(WavBufferSize, 128);
  session.WritePos = session.SampleBuffer.data();
  session.BufferEnd = session.SampleBuffer.data() + WavBufferSize;

  // The number of full buffers the tape will fill; the progress is the share
  // of them written.
  const double buffers = std::max(1.0, std::ceil(TapeLength(tape) * options.SampleRate / 3500000 * 100 /
                                                 options.Shape.Speed / WavBufferSize));
  int64_t written = 0;
  session.ProgressStep = [&] {
    ++written;
    return !progress || progress(std::min(1.0, double(written) / buffers));
  };

  session.PlayBlock = 1;
  try {
    RunTape(session);
  } catch (const EPlayCancel&) {
  } catch (const EInOutError&) {
    if (!stream) throw EInOutError("Error writing the file " + fileName);
    throw;
  }
  const int64_t tail = session.WritePos - session.SampleBuffer.data();
  stream.write(reinterpret_cast<const char*>(session.SampleBuffer.data()), tail);
  return written * WavBufferSize + tail;
}

// The header's two sizes for a number of samples, and whether a pad byte
// ends the data.
bool PutSizes(uint8_t* header, int64_t samples) {
  const bool pad = (WavHeaderSize + samples) % 2 == 1;
  PutU32(header + 40, SizeField(samples));
  PutU32(header + 4, SizeField(WavHeaderSize + samples + pad - 8));
  return pad;
}

}  // namespace

void RenderWav(const TTape& tape, const TRenderOptions& options, std::ostream& stream,
               const std::string& fileName, const TWavProgress& progress) {
  CheckSampleRate(options.SampleRate);
  CheckSignalShape(options.Shape);
  CheckConsistency(tape, options.Radix, 1);
  auto check = [&] {
    if (!stream) throw EInOutError("Error writing the file " + fileName);
  };
  uint8_t header[WavHeaderSize];
  PutHeader(header, options.SampleRate);
  stream.write(reinterpret_cast<const char*>(header), WavHeaderSize);
  check();
  const int64_t samples = RenderSamples(tape, options, stream, fileName, progress);
  if (PutSizes(header, samples)) stream.put(0);
  stream.seekp(40).write(reinterpret_cast<const char*>(header + 40), 4);
  stream.seekp(4).write(reinterpret_cast<const char*>(header + 4), 4);
  stream.seekp(0, std::ios::end).flush();
  check();
  if (progress) progress(1.0);
}

void RenderWavStream(const TTape& tape, const TRenderOptions& options, std::ostream& stream,
                     const std::string& fileName, const TWavProgress& progress) {
  CheckSampleRate(options.SampleRate);
  CheckSignalShape(options.Shape);
  CheckConsistency(tape, options.Radix, 1);
  // Where the samples fall depends on the pulses alone, not on the shape of
  // the wave: the square wave counts them at less cost.
  TRenderOptions counting = options;
  counting.MicEmulation = false;
  TDiscardBuffer discard;
  std::ostream nowhere(&discard);
  const int64_t samples = RenderSamples(tape, counting, nowhere, fileName, {});

  uint8_t header[WavHeaderSize];
  PutHeader(header, options.SampleRate);
  const bool pad = PutSizes(header, samples);
  stream.write(reinterpret_cast<const char*>(header), WavHeaderSize);
  if (!stream) throw EInOutError("Error writing the file " + fileName);
  const int64_t rendered = RenderSamples(tape, options, stream, fileName, progress);
  // A cancelled rendering ends in silence, so the stream still holds what
  // its header says.
  for (int64_t left = samples - rendered; left > 0 && stream; --left) stream.put(char(128));
  if (pad) stream.put(0);
  stream.flush();
  if (!stream) throw EInOutError("Error writing the file " + fileName);
  if (progress) progress(1.0);
}

void RenderWavFile(const TTape& tape, const TRenderOptions& options, const std::string& fileName,
                   const TWavProgress& progress) {
  CheckSampleRate(options.SampleRate);
  CheckSignalShape(options.Shape);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EInOutError("Cannot create file " + fileName);
  RenderWav(tape, options, out, fileName, progress);
  out.close();
  if (!out) throw EInOutError("Error writing the file " + fileName);
}
