// vemblo-cli list FILE: the tape window's lines, one per block: the block
// number, the description and the size text, in the block's colour (on a
// terminal) or followed by the colour's name in brackets, so that a data
// block whose checksum fails stands out either way.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/tape_lines.h"

namespace cli {
namespace {

struct TListArgs {
  std::string File;
  std::string Color = "auto";
};

int List(TContext& context, const TListArgs& args) {
  TTape tape;
  LoadTape(context.Err, tape, args.File);
  TBlockLooks looks;
  const std::string out =
      TapeLines(context.Machine, tape, looks, context.Settings.Radix(), UseAnsi(context, args.Color), false);
  context.Out.write(out.data(), static_cast<std::streamsize>(out.size()));
  return 0;
}

}  // namespace

TRun AddList(CLI::App& command) {
  auto args = std::make_shared<TListArgs>();
  command.add_option("FILE", args->File, "the tape file")->required();
  AddColorOption(command, args->Color);
  return [args](TContext& context) { return List(context, *args); };
}

}  // namespace cli
