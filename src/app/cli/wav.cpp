// vemblo-cli wav FILE OUT.wav [--rate N] [--square]: renders the whole tape
// into an 8-bit mono WAV file, through the MIC output model or, with
// --square, as a square wave. N is decimal, 5000 to 3500000 (44100 when not
// given). A progress bar goes to standard error when it is a terminal.
#include "signal/wav.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "cli/progress_bar.h"
#include "tape/auxproc.h"
#include "tape/settings.h"

namespace cli {
namespace {

int32_t SampleRate(TArgs& args) {
  std::string text;
  if (!args.Option("--rate", text)) return 44100;
  const int64_t rate = ParseDecimal(text);
  CheckSampleRate(rate);
  return int32_t(rate);
}

int Wav(TArgs args) {
  const int32_t rate = SampleRate(args);
  MicEmulation = !args.Flag("--square");
  const std::vector<std::string> files = args.Positional(2);
  TTape tape;
  LoadTape(tape, files[0]);
  if (::isatty(STDERR_FILENO) == 1) {
    TProgressBar bar;
    RenderWavFile(tape, rate, files[1], std::ref(bar));
  } else {
    RenderWavFile(tape, rate, files[1]);
  }
  return 0;
}

const TRegister Registered("wav", "FILE OUT.wav [--rate N] [--square]",
                           "render the tape into a WAV file (MIC model, or a square wave)", Wav);

}  // namespace
}  // namespace cli
