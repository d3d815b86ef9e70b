// vemblo-cli convert IN OUT.tzx|OUT.pzx: saves the tape of a TZX, TAP or PZX
// file as TZX, with the checks and the version of the desktop's Save, or as
// PZX when OUT ends in ".pzx".
#include <CLI/CLI.hpp>

#include "cli/commands.h"

namespace cli {
namespace {

struct TConvertArgs {
  std::string In, Out;
  bool AllowDeprecated = false;
};

int Convert(TContext& context, const TConvertArgs& args) {
  TTape tape;
  LoadTape(context, tape, args.In);
  return SaveTapeFile(context, tape, args.Out, args.AllowDeprecated);
}

}  // namespace

TRun AddConvert(CLI::App& command) {
  auto args = std::make_shared<TConvertArgs>();
  command.add_option("IN", args->In, "the TZX, TAP or PZX file")->required();
  command.add_option("OUT", args->Out, "the TZX file to write, or a PZX file (.pzx)")->required();
  command.add_flag("--allow-deprecated", args->AllowDeprecated, "write a 1.20 tape with deprecated blocks");
  return [args](TContext& context) { return Convert(context, *args); };
}

}  // namespace cli
