#include "signal/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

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

void RenderWav(const TTape& tape, const TRenderOptions& options, std::ostream& stream,
               const std::string& fileName, const TWavProgress& progress) {
  const int32_t rate = options.SampleRate;
  CheckSampleRate(rate);
  CheckSignalShape(options.Shape);
  CheckConsistency(tape, options.Radix, 1);
  auto check = [&] {
    if (!stream) throw EInOutError("Error writing the file " + fileName);
  };
  TRenderOptions fileOptions = options;
  fileOptions.LiveMode = false;
  TRenderSession session(tape, fileOptions);
  session.OutStream = &stream;
  session.SampleBuffer.assign(WavBufferSize, 128);
  session.WritePos = session.SampleBuffer.data();
  session.BufferEnd = session.SampleBuffer.data() + WavBufferSize;

  uint8_t header[WavHeaderSize];
  PutHeader(header, rate);
  stream.write(reinterpret_cast<const char*>(header), WavHeaderSize);
  check();

  // The number of full buffers the tape will fill; the progress is the share
  // of them written.
  const double buffers =
      std::max(1.0, std::ceil(TapeLength(tape) * rate / 3500000 * 100 / options.Shape.Speed / WavBufferSize));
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
    check();  // the stream failed: say which file
    throw;
  }
  const int64_t tail = session.WritePos - session.SampleBuffer.data();
  stream.write(reinterpret_cast<const char*>(session.SampleBuffer.data()), tail);
  const int64_t samples = written * WavBufferSize + tail;
  const bool pad = (WavHeaderSize + samples) % 2 == 1;
  if (pad) stream.put(0);
  uint8_t size[4];
  PutU32(size, SizeField(samples));
  stream.seekp(40).write(reinterpret_cast<const char*>(size), 4);
  PutU32(size, SizeField(WavHeaderSize + samples + pad - 8));
  stream.seekp(4).write(reinterpret_cast<const char*>(size), 4);
  stream.seekp(0, std::ios::end).flush();
  check();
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
