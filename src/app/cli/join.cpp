// vemblo-cli join OUT.tzx IN...: the blocks of the tapes one after another on
// one tape, as the desktop's Append file joins them.
#include <CLI/CLI.hpp>

#include "cli/commands.h"

namespace cli {
namespace {

struct TJoinArgs {
  std::string Out;
  std::vector<std::string> In;
  bool AllowDeprecated = false;
};

int Join(TContext& context, const TJoinArgs& args) {
  TTape joined;
  joined.NewTape();
  for (const std::string& file : args.In) {
    TTape part;
    LoadTape(context, part, file);
    joined.InsertBlocksFrom(part, 1, part.LastBlock, 0);
  }
  return SaveTapeFile(context, joined, args.Out, args.AllowDeprecated);
}

}  // namespace

TRun AddJoin(CLI::App& command) {
  auto args = std::make_shared<TJoinArgs>();
  command.add_option("OUT.tzx", args->Out, "the TZX file to write")->required();
  command.add_option("IN", args->In, "the tapes to join, in order")->required();
  command.add_flag("--allow-deprecated", args->AllowDeprecated, "write a 1.20 tape with deprecated blocks");
  return [args](TContext& context) { return Join(context, *args); };
}

}  // namespace cli
