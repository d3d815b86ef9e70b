// vemblo-cli wav FILE OUT.wav [--rate N] [--square] [--invert] [--volume PCT]
// [--speed PCT]: renders the whole tape into an 8-bit mono WAV file, through
// the MIC output model or, with --square, as a square wave, shaped as the
// options say (signal/signal_shape.h). N is decimal, 5000 to 3500000 (44100
// when not given). A progress bar goes to the error stream when it is a terminal.
// OUT "-" is standard output, the WAV's sizes known before its samples.
#include "signal/wav.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/progress_bar.h"
#include "cli/shape_options.h"
#include "cli/tape_input.h"
#include "tape/auxproc.h"
#include "tape/settings.h"

namespace cli {
namespace {

struct TWavArgs {
  std::string File, Output;
  std::optional<std::string> Rate;
  bool Square = false;
  TShapeArgs Shape;
};

int32_t SampleRate(const std::optional<std::string>& text) {
  if (!text) return 44100;
  const int64_t rate = ParseDecimal(*text);
  CheckSampleRate(rate);
  return int32_t(rate);
}

int Wav(TContext& context, const TWavArgs& args) {
  const int32_t rate = SampleRate(args.Rate);
  TSettings& settings = context.Settings;
  settings.MicEmulation = !args.Square;
  const TRenderOptions options = FileOptions(rate, settings, ShapeOf(args.Shape));
  TTape tape;
  LoadTape(context, tape, args.File);
  std::optional<TProgressBar> bar;
  if (context.ErrIsTerminal) bar.emplace(context.Err);
  const TWavProgress progress = bar ? TWavProgress(std::ref(*bar)) : TWavProgress();
  if (args.Output == StandardStream)
    RenderWavStream(tape, options, context.Out, "standard output", progress);
  else
    RenderWavFile(tape, options, args.Output, progress);
  return 0;
}

}  // namespace

TRun AddWav(CLI::App& command) {
  auto args = std::make_shared<TWavArgs>();
  command.add_option("FILE", args->File, "the tape file")->required();
  command.add_option("OUT.wav", args->Output, "the WAV file to write (\"-\": standard output)")->required();
  command.add_option("--rate", args->Rate, "samples a second, decimal, 5000 to 3500000 (default 44100)");
  command.add_flag("--square", args->Square, "a square wave rather than the MIC output model");
  AddShapeOptions(command, args->Shape);
  return [args](TContext& context) { return Wav(context, *args); };
}

}  // namespace cli
