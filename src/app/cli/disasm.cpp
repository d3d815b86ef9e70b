// vemblo-cli disasm FILE BLOCK: the Z80 disassembly of a data block's data as
// the Data Window's "Disassembly" view lists it.
#include <algorithm>
#include <iostream>

#include "cli/cli.h"
#include "tape/auxproc.h"
#include "views/disassembly_view.h"
#include "views/view_data.h"

namespace cli {
namespace {

constexpr int64_t DefaultLength = 4096;  // the window's initial Length

int Disasm(TArgs args, TSettings settings) {
  std::string start, length;
  const bool hasStart = args.Option("--start", start);
  const bool hasLength = args.Option("--length", length);
  const TViewDataOptions viewOptions = DataViewOptions(args, dvDisassembly, settings.Radix());
  const TDisOptions options{.ShowRomLabels = args.Flag("--labels"),
                            .InterpretRst = args.Flag("--rst"),
                            .Opcodes = args.Flag("--opcodes"),
                            .Radix = settings.Radix()};
  const std::vector<std::string> positional = args.Positional(2);
  // Every number is checked before the file is read.
  const int32_t block = settings.Radix().ParseNum(positional[1]);
  const int32_t disStartArg = hasStart ? settings.Radix().ParseNumInRange(start, 0, 65535) : 0;
  const int32_t disLengthArg = hasLength ? settings.Radix().ParseNumInRange(length, 0, 65535) : 0;

  TTape tape;
  LoadTape(tape, positional[0]);
  const TViewData view = ViewDataOf(tape, block, settings.Radix(), viewOptions);
  WarnWhenNotDecrypted(view.DecryptFailed);
  const int32_t disStart = hasStart ? disStartArg : view.BaseAddress;
  const int32_t disLength =
      hasLength ? disLengthArg : int32_t(std::min<int64_t>(int64_t(view.Bytes.size()), DefaultLength));
  for (const std::string& line :
       DisassemblyListing(view.Bytes, view.BaseAddress, view.ReverseOrder, disStart, disLength, options))
    std::cout << line << '\n';
  return 0;
}

const TRegister Registered(
    "disasm", "FILE BLOCK [--start N] [--length N] [--labels] [--rst] [--opcodes] [--raw] [--base N]",
    "Z80 disassembly of a data block (from --start, default the base address, for --length bytes, "
    "default up to 4096)",
    Disasm);

}  // namespace
}  // namespace cli
