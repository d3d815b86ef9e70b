// vemblo-cli disasm FILE BLOCK: the Z80 disassembly of a data block's data as
// the Data Window's "Disassembly" view lists it.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

#include "cli/commands.h"
#include "tape/auxproc.h"
#include "views/disassembly_view.h"
#include "views/view_data.h"

namespace cli {
namespace {

constexpr int64_t DefaultLength = 4096;  // the window's initial Length

struct TDisasmArgs {
  std::string File, Block;
  // Left empty when the option is not given, which keeps a typed 0 apart from the default.
  std::optional<std::string> Start, Length;
  TDisOptions Options;
  TDataViewArgs View;
};

int Disasm(TContext& context, const TDisasmArgs& args) {
  const TRadix radix = context.Settings.Radix();
  const TViewDataOptions viewOptions = DataViewOptions(args.View, dvDisassembly, radix);
  // Every number is checked before the file is read.
  const int32_t block = radix.ParseNum(args.Block);
  // The 0 for a missing option is only a placeholder: the real defaults depend on the loaded block
  // and are chosen after ViewDataOf.
  const int32_t disStartArg = args.Start ? radix.ParseNumInRange(*args.Start, 0, 65535) : 0;
  const int32_t disLengthArg = args.Length ? radix.ParseNumInRange(*args.Length, 0, 65535) : 0;
  // The arguments are const here, so the radix of the settings goes into a copy.
  TDisOptions options = args.Options;
  options.Radix = radix;

  TTape tape;
  LoadTape(context, tape, args.File);
  const TViewData view = ViewDataOf(context.Machine, tape, block, radix, viewOptions);
  // The warning goes to the error stream, so that standard output holds nothing but the listing.
  WarnWhenNotDecrypted(context.Err, view.DecryptFailed);
  const int32_t disStart = args.Start ? disStartArg : view.BaseAddress;
  // Without --length, 6912 bytes of data list 4096 and 17 bytes list 17. The minimum is taken in
  // 64 bits, so the result fits the cast. A given length is passed on as it is, not cut to 4096 or
  // to the data.
  const int32_t disLength =
      args.Length ? disLengthArg : int32_t(std::min<int64_t>(int64_t(view.Bytes.size()), DefaultLength));
  for (const std::string& line :
       DisassemblyListing(view.Bytes, view.BaseAddress, view.ReverseOrder, disStart, disLength, options))
    context.Out << line << '\n';
  return 0;
}

}  // namespace

TRun AddDisasm(CLI::App& command) {
  // The options write into these fields when the command line is parsed, after this function has
  // returned; the shared pointer held by the returned lambda keeps them alive until the command
  // runs.
  auto args = std::make_shared<TDisasmArgs>();
  command.add_option("FILE", args->File, "the tape file")->required();
  command.add_option("BLOCK", args->Block, "the data block (in the display radix)")->required();
  command.add_option("--start", args->Start, "the first address (default: the base address)");
  command.add_option("--length", args->Length, "the number of bytes (default: the data, up to 4096)");
  command.add_flag("--labels", args->Options.ShowRomLabels, "name the ROM's addresses");
  command.add_flag("--rst", args->Options.InterpretRst, "read the data after RST 8 and RST 28");
  command.add_flag("--opcodes", args->Options.Opcodes, "show the instructions' bytes");
  AddDataViewOptions(command, args->View);
  return [args](TContext& context) { return Disasm(context, *args); };
}

}  // namespace cli
