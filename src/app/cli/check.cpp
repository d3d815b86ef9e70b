// vemblo-cli check FILE: the consistency check of the desktop's "Check
// consistency". On a terminal, a check that runs longer than half a second
// draws a progress bar on the error stream. Many files: one line each,
// "path: The tape is OK" or the first problem.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/batch.h"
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
  LoadTape(context, tape, fileName, true);
  try {
    CheckWithBar(context, tape);
  } catch (const EConvertError& e) {
    context.Out << e.what() << '\n';
    return 1;
  }
  context.Out << "The tape is OK\n";
  return 0;
}

TFileReport CheckReport(TTape& tape, const TSettings& settings, bool) {
  TFileReport report;
  std::string message = "The tape is OK";
  try {
    CheckConsistency(tape, settings.Radix(), 1);
  } catch (const EConvertError& e) {
    report.Ok = false;
    message = e.what();
  }
  report.Text = message + "\n";
  report.Json["ok"] = report.Ok;
  report.Json["message"] = message;
  return report;
}

}  // namespace

TRun AddCheck(CLI::App& command) {
  auto args = std::make_shared<TBatchArgs>();
  AddBatchOptions(command, *args);
  return [args](TContext& context) {
    return IsBatch(*args) ? RunBatch(context, *args, CheckReport) : Check(context, args->Files.front());
  };
}

}  // namespace cli
