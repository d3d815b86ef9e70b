// vemblo-cli check FILE: the consistency check of the desktop's "Check
// consistency". On a terminal, a check that runs longer than half a second
// draws a progress bar on the error stream.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/progress_bar.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/progress_pacer.h"

namespace cli {
namespace {

void CheckWithBar(TContext& context, const TTape& tape) {
  const TRadix radix = context.Settings.Radix();
  if (!context.ErrIsTerminal) {
    CheckConsistency(tape, radix, 1);
    return;
  }
  TProgressPacer pacer;
  TProgressBar bar(context.Err);
  CheckConsistency(tape, radix, 1, [&pacer, &bar](double fraction) { return !pacer.Due() || bar(fraction); });
  if (pacer.Started()) bar(1.0);
}

int Check(TContext& context, const std::string& fileName) {
  TTape tape;
  LoadTape(context.Err, tape, fileName);
  try {
    CheckWithBar(context, tape);
  } catch (const EConvertError& e) {
    context.Out << e.what() << '\n';
    return 1;
  }
  context.Out << "The tape is OK\n";
  return 0;
}

}  // namespace

TRun AddCheck(CLI::App& command) {
  auto file = std::make_shared<std::string>();
  command.add_option("FILE", *file, "the tape file")->required();
  return [file](TContext& context) { return Check(context, *file); };
}

}  // namespace cli
