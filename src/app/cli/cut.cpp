// vemblo-cli cut IN FIRST LAST OUT.tzx: blocks FIRST to LAST of a tape saved
// as a new tape.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "tape/auxproc.h"

namespace cli {
namespace {

struct TCutArgs {
  std::string In, First, Last, Out;
  bool AllowDeprecated = false;
};

// FIRST and LAST count from 1 in the display radix and both ends are kept.
int Cut(TContext& context, const TCutArgs& args) {
  TTape source;
  LoadTape(context, source, args.In);
  // On an empty tape the range below would be 1 to 0, which no number fits, so this case gets its
  // own message first.
  if (source.LastBlock == 0) throw EFileError(args.In + ": the tape has no blocks");
  const int first = context.Settings.Radix().ParseNumInRange(args.First, 1, source.LastBlock);
  // The parsed FIRST is the lower bound, so LAST cannot come before it and the count below is at
  // least 1.
  const int last = context.Settings.Radix().ParseNumInRange(args.Last, first, source.LastBlock);
  TTape cut;
  cut.NewTape();
  // FIRST 3 and LAST 5 give 5 - 3 + 1 = 3 blocks: 3, 4 and 5.
  cut.InsertBlocksFrom(source, first, last - first + 1, 0);
  return SaveTapeFile(context, cut, args.Out, args.AllowDeprecated);
}

}  // namespace

TRun AddCut(CLI::App& command) {
  auto args = std::make_shared<TCutArgs>();
  command.add_option("IN", args->In, "the tape file")->required();
  command.add_option("FIRST", args->First, "the first block to keep (in the display radix)")->required();
  command.add_option("LAST", args->Last, "the last block to keep (in the display radix)")->required();
  command.add_option("OUT.tzx", args->Out, "the TZX file to write")->required();
  command.add_flag("--allow-deprecated", args->AllowDeprecated, "write a 1.20 tape with deprecated blocks");
  return [args](TContext& context) { return Cut(context, *args); };
}

}  // namespace cli
