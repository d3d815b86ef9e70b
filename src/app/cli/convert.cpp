// vemblo-cli convert IN OUT.tzx: saves the tape of a TZX or TAP file as TZX,
// with the checks and the version of the desktop's Save.
#include "cli/cli.h"

namespace cli {
namespace {

int Convert(TArgs args, TSettings settings) {
  const bool allowDeprecated = args.Flag("--allow-deprecated");
  const std::vector<std::string> files = args.Positional(2);
  TTape tape;
  LoadTape(tape, files[0]);
  return SaveTapeFile(tape, files[1], allowDeprecated, settings.Radix());
}

const TRegister Registered("convert", "IN OUT.tzx [--allow-deprecated]",
                           "save the tape of a TZX or TAP file as TZX with the lowest version it needs; an "
                           "inconsistent tape is refused",
                           Convert);

}  // namespace
}  // namespace cli
