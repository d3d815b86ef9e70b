// vemblo-cli list FILE: the tape window's lines, one per block: the block
// number, the description and the size text, in the block's colour (on a
// terminal) or followed by the colour's name in brackets, so that a data
// block whose checksum fails stands out either way. Many files: each line
// after the file's path; in JSON the lines as {"text","size","color"}.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/tape_lines.h"

namespace cli {
namespace {

struct TListArgs {
  TBatchArgs Batch;
  std::string Color = "auto";
};

int List(TContext& context, const TListArgs& args) {
  TTape tape;
  LoadTape(context, tape, args.Batch.Files.front(), true);
  TBlockLooks looks;
  const std::string out =
      TapeLines(context.Machine, tape, looks, context.Settings.Radix(), UseAnsi(context, args.Color), false);
  context.Out.write(out.data(), static_cast<std::streamsize>(out.size()));
  return 0;
}

// Each call owns a script machine, so that the tapes' checksum scripts run
// on as many threads as the batch has.
TFileReport ListReport(TTape& tape, const TSettings& settings, bool json, bool ansi) {
  TScriptMachine machine;
  TBlockLooks looks;
  TFileReport report;
  if (!json) {
    report.Text = TapeLines(machine, tape, looks, settings.Radix(), ansi, false);
    return report;
  }
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const TTapeLine& line : DescribeLines(machine, tape, looks, settings.Radix(), false))
    lines.push_back({{"text", line.Description}, {"size", line.Size}, {"color", ColourName(line.Color)}});
  report.Json["blocks"] = std::move(lines);
  return report;
}

}  // namespace

TRun AddList(CLI::App& command) {
  auto args = std::make_shared<TListArgs>();
  AddBatchOptions(command, args->Batch);
  AddColorOption(command, args->Color);
  return [args](TContext& context) {
    if (!IsBatch(args->Batch)) return List(context, *args);
    const bool ansi = UseAnsi(context, args->Color);
    return RunBatch(context, args->Batch, [ansi](TTape& tape, const TSettings& settings, bool json) {
      return ListReport(tape, settings, json, ansi);
    });
  };
}

}  // namespace cli
