// Loads any bytes as a TZX file and walks it as WAV rendering does, without
// the consistency check that normally comes first: the tape length and the
// walk must end, read nothing outside the tape and change none of it. A long
// walk is cancelled after a budget of full buffers.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_tape.h"
#include "signal/pulse_writer.h"
#include "signal/pulses.h"
#include "tape/csw_pulses.h"
#include "tape/tape_length.h"
#include "tape/tapes.h"

namespace {

// A stream that keeps nothing.
class TDiscard : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return c; }
};

void Walk(const TTape& tape, int start, int32_t rate, bool mic) {
  TDiscard sink;
  std::ostream out(&sink);
  TRenderSession session(tape, TRenderOptions{rate, mic, false});
  session.OutStream = &out;
  session.SampleBuffer.assign(4096, 0);
  session.WritePos = session.SampleBuffer.data();
  session.BufferEnd = session.SampleBuffer.data() + session.SampleBuffer.size();
  int buffers = 0;
  session.ProgressStep = [&] { return ++buffers < 64; };
  session.PlayBlock = start;
  try {
    RunTape(session);
    Check(session.PlayBlock == tape.LastBlock + 1);
  } catch (const EPlayCancel&) {
  } catch (const ECSWError&) {
  }
  Check(session.WritePos >= session.SampleBuffer.data() && session.WritePos < session.BufferEnd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTape tape;
  if (LoadFuzzInput(tape, data, size, ".tzx") >= 16) return 0;
  const std::vector<uint8_t> image = tape.Image;
  const double length = TapeLength(tape);
  Check(std::isfinite(length) && length >= 3500000);
  const bool mic = size % 2 == 0;
  Walk(tape, 1, 5000, mic);
  if (tape.LastBlock > 1) Walk(tape, tape.LastBlock / 2 + 1, 44100, mic);
  Check(tape.Image == image);
  return 0;
}
