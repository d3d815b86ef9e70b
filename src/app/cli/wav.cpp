// vemblo-cli wav FILE OUT.wav [--rate N] [--square]: renders the whole tape
// into an 8-bit mono WAV file, through the MIC output model or, with
// --square, as a square wave. N is decimal, 5000 to 3500000 (44100 when not
// given). A progress bar goes to standard error when it is a terminal.
#include "signal/wav.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/cli.h"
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

// Redraws the bar in place when the shown percentage changes.
class TProgressBar {
 public:
  bool operator()(double fraction) {
    const int percent = int(fraction * 100);
    if (percent == Shown) return true;
    Shown = percent;
    constexpr int width = 40;
    const int filled = percent * width / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(width - filled), '.').c_str(), percent);
    std::fflush(stderr);
    return true;
  }
  ~TProgressBar() {
    if (Shown >= 0) std::fputc('\n', stderr);
  }

 private:
  int Shown = -1;
};

int Wav(TArgs args) {
  const int32_t rate = SampleRate(args);
  MicEmulation = !args.Flag("--square");
  const std::vector<std::string> files = args.Positional(2);
  TTape tape;
  LoadTape(tape, files[0]);
  const TRenderOptions options{rate, MicEmulation, false};
  if (::isatty(STDERR_FILENO) == 1) {
    TProgressBar bar;
    RenderWavFile(tape, options, files[1], std::ref(bar));
  } else {
    RenderWavFile(tape, options, files[1]);
  }
  return 0;
}

const TRegister Registered("wav", "FILE OUT.wav [--rate N] [--square]",
                           "render the tape into a WAV file (MIC model, or a square wave)", Wav);

}  // namespace
}  // namespace cli
