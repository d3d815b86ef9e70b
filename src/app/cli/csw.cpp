// vemblo-cli csw IN.csw OUT.tzx [--append]: a CSW recording imported as a
// CSW recording block, alone on a new tape or added to the end of OUT.
#include "signal/csw.h"

#include "cli/cli.h"

namespace cli {
namespace {

int Csw(TArgs args, TSettings settings) {
  const bool append = args.Flag("--append");
  const bool allowDeprecated = args.Flag("--allow-deprecated");
  const std::vector<std::string> files = args.Positional(2);
  TTape tape;
  if (append)
    LoadTape(tape, files[1]);
  else
    tape.NewTape();
  // The recording is read whole before the tape changes, so a refused file
  // leaves OUT as it was.
  AppendCswBlock(tape, ReadCswFile(files[0]));
  return SaveTapeFile(tape, files[1], allowDeprecated, settings.Radix());
}

const TRegister Registered("csw", "IN.csw OUT.tzx [--append]",
                           "a tape holding the CSW recording as a block (--append: added to the end of OUT)",
                           Csw);

}  // namespace
}  // namespace cli
