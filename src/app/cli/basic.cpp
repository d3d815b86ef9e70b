// vemblo-cli basic FILE BLOCK: the BASIC listing of a data block, as the Data
// Window's "BASIC listing" view shows it after "View as" > "BASIC listing".
#include <iostream>

#include "cli/cli.h"
#include "tape/auxproc.h"
#include "views/basic_view.h"
#include "views/view_data.h"

namespace cli {
namespace {

// An address option read in the display radix, like the window's fields.
std::optional<int32_t> AddressOption(TArgs& args, const std::string& name, TRadix radix) {
  std::string text;
  if (!args.Option(name, text)) return std::nullopt;
  return radix.ParseNumInRange(text, 0, 65535);
}

int Basic(TArgs args, TSettings settings) {
  TBasicOptions options;
  options.ShowNumbers = args.Flag("--show-numbers");
  options.SpeccyFormatting = args.Flag("--speccy");
  options.Basic128k = args.Flag("--128k");
  options.Radix = settings.Radix();
  const TViewDataOptions open = DataViewOptions(args, dvBasic, settings.Radix());
  const std::optional<int32_t> prog = AddressOption(args, "--prog", settings.Radix());
  const std::optional<int32_t> vars = AddressOption(args, "--vars", settings.Radix());
  const std::vector<std::string> positional = args.Positional(2);

  TTape tape;
  LoadTape(tape, positional[0]);
  const int block = settings.Radix().ParseNumInRange(positional[1], 1, tape.LastBlock);
  const TViewData data = ViewDataOf(tape, block, settings.Radix(), open);
  WarnWhenNotDecrypted(data.DecryptFailed);

  const TMemoryImage memory{data.Bytes.data(), int64_t(data.Bytes.size()), data.BaseAddress,
                            data.ReverseOrder};
  const int32_t progAddress = prog.value_or(data.ProgAddress.value_or(data.BaseAddress));
  const int32_t varsAddress = vars.value_or(data.VarsAddress.value_or(0));
  for (const std::string& line : BasicViewLines(memory, progAddress, varsAddress, options))
    std::cout << line << '\n';
  return 0;
}

const TRegister Registered(
    "basic", "FILE BLOCK [--show-numbers] [--speccy] [--128k] [--prog N] [--vars N] [--raw] [--base N]",
    "the BASIC listing of a data block (program, then variables)", Basic);

}  // namespace
}  // namespace cli
