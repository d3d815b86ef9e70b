// vemblo-cli check FILE: the consistency check of the desktop's "Check
// consistency". On a terminal, a check that runs longer than half a second
// draws a progress bar on standard error.
#include <unistd.h>

#include <iostream>

#include "cli/cli.h"
#include "cli/progress_bar.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/progress_pacer.h"

namespace cli {
namespace {

void CheckWithBar(const TTape& tape) {
  if (::isatty(STDERR_FILENO) != 1) {
    CheckConsistency(tape, 1);
    return;
  }
  TProgressPacer pacer;
  TProgressBar bar;
  CheckConsistency(tape, 1, [&pacer, &bar](double fraction) { return !pacer.Due() || bar(fraction); });
  if (pacer.Started()) bar(1.0);
}

int Check(TArgs args) {
  const std::string fileName = args.Positional(1)[0];
  TTape tape;
  LoadTape(tape, fileName);
  try {
    CheckWithBar(tape);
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
