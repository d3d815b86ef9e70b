#include "cli/thumbnail.h"

#include <iostream>

#include "cli/cli.h"
#include "cli/png.h"
#include "views/loading_screen.h"

namespace cli {

int Thumbnail(const TThumbnailArgs& args, std::ostream& err) {
  TTape tape;
  LoadTape(tape, args.Input);
  const std::optional<TScreenPicture> screen = LoadingScreen(tape);
  if (!screen) {
    err << "vemblo-cli: " << args.Input << ": the tape has no loading screen\n";
    return 1;
  }
  const TPicture picture = FitPicture(*screen, args.Size);
  WritePng(args.Output, picture.Width, picture.Height, picture.Pixels);
  return 0;
}

namespace {

int ThumbnailCommand(TArgs args) {
  TThumbnailArgs parsed;
  std::string size;
  if (args.Option("--size", size)) {
    // Always decimal: file managers pass the size they want in pixels.
    try {
      parsed.Size = std::stoi(size);
    } catch (const std::exception&) {
      parsed.Size = 0;
    }
    if (size.find_first_not_of("0123456789") != std::string::npos || parsed.Size < 1 ||
        parsed.Size > MaxThumbnailSize)
      throw EUsage("--size must be a number of pixels from 1 to " + std::to_string(MaxThumbnailSize));
  }
  const std::vector<std::string> positional = args.Positional(2);
  parsed.Input = positional[0];
  parsed.Output = positional[1];
  return Thumbnail(parsed, std::cerr);
}

const TRegister Registered("thumbnail", "FILE OUT.png [--size N]",
                           "the tape's loading screen as a PNG picture fitting N x N pixels (128)",
                           ThumbnailCommand);

}  // namespace
}  // namespace cli
