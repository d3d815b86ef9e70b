// vemblo-cli check FILE: the consistency check of the desktop's "Check
// consistency".
#include <iostream>

#include "cli/cli.h"
#include "tape/consistency.h"
#include "tape/errors.h"

namespace cli {
namespace {

int Check(TArgs args, TSettings settings) {
  const std::string fileName = args.Positional(1)[0];
  TTape tape;
  LoadTape(tape, fileName);
  try {
    CheckConsistency(tape, settings.Radix(), 1);
  } catch (const EConvertError& e) {
    std::cout << e.what() << '\n';
    return 1;
  }
  std::cout << "The tape is OK\n";
  return 0;
}

const TRegister Registered("check", "FILE", "the consistency check: \"The tape is OK\" or the first problem",
                           Check);

}  // namespace
}  // namespace cli
