// vemblo-cli info FILE: the desktop's "Tape info": the TZX version of the
// file, the version its content needs and its playing time, one line each.
// Many files: the three on one line a file; in JSON the versions as "1.20"
// (null for a file that is not TZX) and the time in seconds.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ostream>

#include "cli/batch.h"
#include "cli/commands.h"
#include "tape/consistency.h"
#include "tape/tape_info.h"
#include "tape/tape_length.h"

namespace cli {
namespace {

int Info(TContext& context, const std::string& fileName) {
  TTape tape;
  LoadTape(context, tape, fileName, true);
  // A terminal's line ends rather than the message box's CR LF.
  context.Out << TapeInfoText(tape, context.Settings.Radix(), "\n") << '\n';
  return 0;
}

std::string VersionText(int minor) {
  char text[16];
  std::snprintf(text, sizeof text, "1.%02d", minor);
  return text;
}

TFileReport InfoReport(TTape& tape, const TSettings& settings, bool json) {
  TFileReport report;
  if (!json) {
    report.Text = TapeInfoText(tape, settings.Radix(), "; ") + "\n";
    return report;
  }
  report.Json["version"] =
      tape.LoadedMinor >= 0 ? nlohmann::ordered_json(VersionText(tape.LoadedMinor)) : nullptr;
  report.Json["needs"] = VersionText(RequiredMinor(tape).Minor);
  report.Json["seconds"] = TapeLength(tape) / 3500000.0;
  return report;
}

}  // namespace

TRun AddInfo(CLI::App& command) {
  auto args = std::make_shared<TBatchArgs>();
  AddBatchOptions(command, *args);
  return [args](TContext& context) {
    return IsBatch(*args) ? RunBatch(context, *args, InfoReport) : Info(context, args->Files.front());
  };
}

}  // namespace cli
