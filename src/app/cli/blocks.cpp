// vemblo-cli blocks FILE: the raw block table, one line per block. Many
// files: each line after the file's path; in JSON the blocks as objects of
// numbers.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ostream>

#include "cli/batch.h"
#include "cli/commands.h"
#include "tape/auxproc.h"

namespace cli {
namespace {

std::string BlockTable(const TTape& tape, TRadix radix) {
  std::string out;
  // Two hexadecimal digits and the terminating null.
  char id[3];
  // Blocks are numbered from 1 and LastBlock is included; when it is 0 the table is empty.
  for (int i = 1; i <= tape.LastBlock; ++i) {
    std::snprintf(id, sizeof id, "%02X", tape.BlockId(i));
    out += radix.IndexText(i, tape.LastBlock) + "  " + id + "  " + radix.NumText(tape.Blocks[i].Offset) +
           "  " + radix.NumText(tape.Blocks[i].Length) + "\n";
  }
  return out;
}

int Blocks(TContext& context, const std::string& fileName) {
  TTape tape;
  LoadTape(context, tape, fileName, true);
  context.Out << BlockTable(tape, context.Settings.Radix());
  return 0;
}

// Ok keeps its default of true, since listing blocks finds no problems; a tape that fails to load
// is counted by RunOne instead.
TFileReport BlocksReport(TTape& tape, const TSettings& settings, bool json) {
  TFileReport report;
  if (!json) {
    report.Text = BlockTable(tape, settings.Radix());
    return report;
  }
  // Built as an array from the start, so a tape without blocks gives [] and not null. The ID is a
  // number here: what the table shows as 1A is 26.
  nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
  for (int i = 1; i <= tape.LastBlock; ++i)
    blocks.push_back({{"index", i},
                      {"id", tape.BlockId(i)},
                      {"offset", tape.Blocks[i].Offset},
                      {"length", tape.Blocks[i].Length}});
  report.Json["blocks"] = std::move(blocks);
  return report;
}

}  // namespace

// The parser fills args after this function has returned, so the returned function shares
// ownership of them. When IsBatch is false there is exactly one FILE, which front() takes.
TRun AddBlocks(CLI::App& command) {
  auto args = std::make_shared<TBatchArgs>();
  AddBatchOptions(command, *args);
  return [args](TContext& context) {
    return IsBatch(*args) ? RunBatch(context, *args, BlocksReport) : Blocks(context, args->Files.front());
  };
}

}  // namespace cli
