/*
 * Makes a PNG thumbnail from a tape's loading screen. The command's function checks the size text,
 * then Thumbnail loads the tape, looks for the screen, scales it to fit and writes it. A tape
 * without a screen ends with status 1 before the output is touched; other failures leave as
 * exceptions.
 */
#include "cli/thumbnail.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/png.h"
#include "views/loading_screen.h"

namespace cli {

int Thumbnail(const TThumbnailArgs& args, std::ostream& err, TScriptMachine& machine) {
  TTape tape;
  // LoadTape needs a context, so a temporary one is built with err as both of its streams.
  LoadTape(TContext(err, err), tape, args.Input);
  const std::optional<TScreenPicture> screen = LoadingScreen(machine, tape);
  if (!screen) {
    err << "vemblo-cli: " << args.Input << ": the tape has no loading screen\n";
    return 1;
  }
  const TPicture picture = FitPicture(*screen, args.Size);
  WritePng(args.Output, picture.Width, picture.Height, picture.Pixels);
  return 0;
}

namespace {

// --size is always decimal: file managers pass the size they want in pixels.
int SizeOption(const std::string& text) {
  // At most four digits pass, so stoi cannot overflow. Signs, spaces and other text such as "12a"
  // give 0, which the range check then refuses.
  const bool digits =
      !text.empty() && text.size() <= 4 && text.find_first_not_of("0123456789") == std::string::npos;
  const int size = digits ? std::stoi(text) : 0;
  if (size < 1 || size > MaxThumbnailSize)
    throw EUsage("--size must be a number of pixels from 1 to " + std::to_string(MaxThumbnailSize));
  return size;
}

}  // namespace

TRun AddThumbnail(CLI::App& command) {
  auto args = std::make_shared<TThumbnailArgs>();
  auto size = std::make_shared<std::string>("128");
  command.add_option("FILE", args->Input, "the tape file")->required();
  command.add_option("OUT.png", args->Output, "the PNG file to write")->required();
  command.add_option(
      "--size", *size,
      "the picture fits N x N pixels, 1 to " + std::to_string(MaxThumbnailSize) + " (default 128)");
  return [args, size](TContext& context) {
    // The size goes into a copy, which leaves the parsed arguments as they were.
    TThumbnailArgs given = *args;
    given.Size = SizeOption(*size);
    return Thumbnail(given, context.Err, context.Machine);
  };
}

}  // namespace cli
