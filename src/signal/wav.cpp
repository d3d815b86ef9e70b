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

// Leaves the tape's rendering state as a tape that renders nothing, also
// when the rendering ends in an error.
struct TRenderState {
  TTape& Tape;
  ~TRenderState() {
    Tape.OutStream = nullptr;
    Tape.ProgressStep = nullptr;
    Tape.WritePos = Tape.BufferEnd = nullptr;
    std::vector<uint8_t>().swap(Tape.SampleBuffer);
  }
};

}  // namespace

void CheckSampleRate(int64_t rate) {
  if (rate < MinSampleRate || rate > MaxSampleRate)
    throw EConvertError("Sample rate should be between " + std::to_string(MinSampleRate) + " and " +
                        std::to_string(MaxSampleRate));
}

void RenderWav(TTape& tape, int32_t rate, const TSettings& settings, std::ostream& stream,
               const std::string& fileName, const TWavProgress& progress) {
  CheckSampleRate(rate);
  CheckConsistency(tape, settings.Radix(), 1);
  auto check = [&] {
    if (!stream) throw EInOutError("Error writing the file " + fileName);
  };
  const TRenderState restore{tape};
  tape.LiveMode = false;
  tape.OutStream = &stream;
  tape.SampleBuffer.assign(WavBufferSize, 128);
  tape.WritePos = tape.SampleBuffer.data();
  tape.BufferEnd = tape.SampleBuffer.data() + WavBufferSize;
  tape.SampleRate = rate;
  tape.MicEmulation = settings.MicEmulation;

  uint8_t header[WavHeaderSize];
  PutHeader(header, rate);
  stream.write(reinterpret_cast<const char*>(header), WavHeaderSize);
  check();

  // The number of full buffers the tape will fill; the progress is the share
  // of them written.
  const double buffers = std::max(1.0, std::ceil(TapeLength(tape) * rate / 3500000 / WavBufferSize));
  int64_t written = 0;
  tape.ProgressStep = [&] {
    ++written;
    return !progress || progress(std::min(1.0, double(written) / buffers));
  };

  tape.CancelPlay = false;
  tape.PlayBlock = 1;
  try {
    RunTape(tape);
  } catch (const EPlayCancel&) {
  } catch (const EInOutError&) {
    check();  // the stream failed: say which file
    throw;
  }
  const int64_t tail = tape.WritePos - tape.SampleBuffer.data();
  stream.write(reinterpret_cast<const char*>(tape.SampleBuffer.data()), tail);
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

void RenderWavFile(TTape& tape, int32_t rate, const TSettings& settings, const std::string& fileName,
                   const TWavProgress& progress) {
  CheckSampleRate(rate);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EInOutError("Cannot create file " + fileName);
  RenderWav(tape, rate, settings, out, fileName, progress);
  out.close();
  if (!out) throw EInOutError("Error writing the file " + fileName);
}
