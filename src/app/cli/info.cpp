// vemblo-cli info FILE: the desktop's "Tape info": the TZX version of the
// file, the version its content needs and its playing time, one line each.
#include <iostream>

#include "cli/cli.h"
#include "tape/tape_info.h"

namespace cli {
namespace {

int Info(TArgs args, TSettings settings) {
  const std::string fileName = args.Positional(1)[0];
  TTape tape;
  LoadTape(tape, fileName);
  // A terminal's line ends rather than the message box's CR LF.
  std::cout << TapeInfoText(tape, settings.Radix(), "\n") << '\n';
  return 0;
}

const TRegister Registered("info", "FILE",
                           "Tape info: the file's TZX version, the version it needs, its length", Info);

}  // namespace
}  // namespace cli
