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
#include "tape/settings.h"
#include "tape/tape_length.h"
#include "tape/tapes.h"

namespace {

// A stream that keeps nothing.
class TDiscard : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return c; }
};

void Walk(TTape& tape, int start, int32_t rate) {
  TDiscard sink;
  std::ostream out(&sink);
  tape.OutStream = &out;
  tape.LiveMode = false;
  tape.CancelPlay = false;
  tape.SampleRate = rate;
  tape.SampleBuffer.assign(4096, 0);
  tape.WritePos = tape.SampleBuffer.data();
  tape.BufferEnd = tape.SampleBuffer.data() + tape.SampleBuffer.size();
  int buffers = 0;
  tape.ProgressStep = [&] { return ++buffers < 64; };
  tape.PlayBlock = start;
  try {
    RunTape(tape);
    Check(tape.PlayBlock == tape.LastBlock + 1);
  } catch (const EPlayCancel&) {
  } catch (const ECSWError&) {
  }
  Check(tape.WritePos >= tape.SampleBuffer.data() && tape.WritePos < tape.BufferEnd);
  tape.OutStream = nullptr;
  tape.ProgressStep = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTape tape;
  if (LoadFuzzInput(tape, data, size, ".tzx") >= 16) return 0;
  const std::vector<uint8_t> image = tape.Image;
  const double length = TapeLength(tape);
  Check(std::isfinite(length) && length >= 3500000);
  tape.MicEmulation = size % 2 == 0;
  Walk(tape, 1, 5000);
  if (tape.LastBlock > 1) Walk(tape, tape.LastBlock / 2 + 1, 44100);
  Check(tape.Image == image);
  return 0;
}
