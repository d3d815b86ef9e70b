// vemblo-cli blocks FILE: the raw block table, one line per block.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ostream>

#include "cli/commands.h"
#include "tape/auxproc.h"

namespace cli {
namespace {

int Blocks(TContext& context, const std::string& fileName) {
  TTape tape;
  LoadTape(context.Err, tape, fileName);
  char id[3];
  for (int i = 1; i <= tape.LastBlock; ++i) {
    std::snprintf(id, sizeof id, "%02X", tape.BlockId(i));
    const TRadix radix = context.Settings.Radix();
    context.Out << radix.IndexText(i, tape.LastBlock) << "  " << id << "  "
                << radix.NumText(tape.Blocks[i].Offset) << "  " << radix.NumText(tape.Blocks[i].Length)
                << '\n';
  }
  return 0;
}

}  // namespace

TRun AddBlocks(CLI::App& command) {
  auto file = std::make_shared<std::string>();
  command.add_option("FILE", *file, "the tape file")->required();
  return [file](TContext& context) { return Blocks(context, *file); };
}

}  // namespace cli
