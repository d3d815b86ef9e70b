// vemblo-cli convert IN OUT.tzx: writes the image of a loaded TZX or TAP file.
#include "cli/cli.h"
#include "tape/tape_write.h"

namespace cli {
namespace {

int Convert(TArgs args) {
  const std::vector<std::string> files = args.Positional(2);
  TTape tape;
  LoadTape(tape, files[0]);
  WriteTapeImageFile(files[1], tape.Image);
  return 0;
}

const TRegister Registered("convert", "IN OUT.tzx", "write the tape of a TZX or TAP file as a TZX file",
                           Convert);

}  // namespace
}  // namespace cli
