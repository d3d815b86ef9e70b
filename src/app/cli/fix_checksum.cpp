// vemblo-cli fix-checksum IN OUT.tzx [--blocks LIST]: the failing XOR
// checksums of a tape's data blocks made right, as the desktop's Fix checksum
// does, and the tape saved.
#include "script/fix_checksum.h"

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "tape/auxproc.h"

namespace cli {
namespace {

struct TFixChecksumArgs {
  std::string In, Out;
  std::optional<std::string> Blocks;
  bool AllowDeprecated = false;
};

int FixChecksums(TContext& context, const TFixChecksumArgs& args) {
  TTape tape;
  LoadTape(context, tape, args.In);
  std::vector<int32_t> blocks;
  if (args.Blocks) {
    if (tape.LastBlock == 0) throw EFileError(args.In + ": the tape has no blocks");
    blocks = context.Settings.Radix().ParseNumList(*args.Blocks, 1, tape.LastBlock);
  } else {
    for (int b = 1; b <= tape.LastBlock; ++b) blocks.push_back(b);
  }
  const int fixed = FixXorChecksums(tape, blocks);
  const int status = SaveTapeFile(context, tape, args.Out, args.AllowDeprecated);
  if (status != 0) return status;
  // The tape itself may be what goes to standard output.
  (args.Out == "-" ? context.Err : context.Out) << FixedChecksumsText(fixed) << '\n';
  return 0;
}

}  // namespace

TRun AddFixChecksum(CLI::App& command) {
  auto args = std::make_shared<TFixChecksumArgs>();
  command.add_option("IN", args->In, "the tape file")->required();
  command.add_option("OUT.tzx", args->Out, "the TZX file to write")->required();
  command.add_option("--blocks", args->Blocks,
                     "the blocks to fix, separated by commas (in the display radix); default all");
  command.add_flag("--allow-deprecated", args->AllowDeprecated, "write a 1.20 tape with deprecated blocks");
  return [args](TContext& context) { return FixChecksums(context, *args); };
}

}  // namespace cli
