// vemblo-cli convert IN OUT.tzx: writes the image of a loaded TZX or TAP file.
#include "cli/cli.h"
#include "tape/tape_write.h"

namespace cli {

int Convert(TArgs args) {
  const std::vector<std::string> files = args.Positional(2);
  TTape tape;
  LoadTape(tape, files[0]);
  WriteTapeImageFile(files[1], tape.Image);
  return 0;
}

}  // namespace cli
