// vemblo-cli csw IN.csw OUT.tzx [--append]: a CSW recording imported as a
// CSW recording block, alone on a new tape or added to the end of OUT.
#include "signal/csw.h"

#include <CLI/CLI.hpp>

#include "cli/commands.h"

namespace cli {
namespace {

struct TCswArgs {
  std::string In, Out;
  bool Append = false;
  bool AllowDeprecated = false;
};

int Csw(TContext& context, const TCswArgs& args) {
  TTape tape;
  if (args.Append)
    LoadTape(context, tape, args.Out);
  else
    tape.NewTape();
  // The recording is read whole before the tape changes, so a refused file
  // leaves OUT as it was.
  AppendCswBlock(tape, ReadCswFile(args.In));
  return SaveTapeFile(context, tape, args.Out, args.AllowDeprecated);
}

}  // namespace

TRun AddCsw(CLI::App& command) {
  auto args = std::make_shared<TCswArgs>();
  command.add_option("IN.csw", args->In, "the CSW recording")->required();
  command.add_option("OUT.tzx", args->Out, "the TZX file to write")->required();
  command.add_flag("--append", args->Append, "add the block to the end of the tape in OUT");
  command.add_flag("--allow-deprecated", args->AllowDeprecated, "write a 1.20 tape with deprecated blocks");
  return [args](TContext& context) { return Csw(context, *args); };
}

}  // namespace cli
