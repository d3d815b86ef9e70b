// vemblo-cli basic FILE BLOCK: the BASIC listing of a data block, as the Data
// Window's "BASIC listing" view shows it after "View as" > "BASIC listing".
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "tape/auxproc.h"
#include "views/basic_view.h"
#include "views/view_data.h"

namespace cli {
namespace {

// Block, Prog and Vars stay as typed text, because the radix that reads them comes from the
// context's settings, which are at hand only when the command runs.
struct TBasicArgs {
  std::string File, Block;
  TBasicOptions Options;
  TDataViewArgs View;
  std::optional<std::string> Prog, Vars;
};

// An address read in the display radix, like the window's fields.
std::optional<int32_t> Address(const std::optional<std::string>& text, TRadix radix) {
  // An option left out stays empty rather than 0, so the fallbacks in Basic can tell it from an
  // address given as 0.
  if (!text) return std::nullopt;
  return radix.ParseNumInRange(*text, 0, 65535);
}

int Basic(TContext& context, const TBasicArgs& args) {
  const TRadix radix = context.Settings.Radix();
  const TViewDataOptions open = DataViewOptions(args.View, dvBasic, radix);
  const std::optional<int32_t> prog = Address(args.Prog, radix);
  const std::optional<int32_t> vars = Address(args.Vars, radix);

  TTape tape;
  LoadTape(context, tape, args.File);
  // The upper bound is known only once the tape is loaded; entry 0 of the block table is not
  // selectable.
  const int block = radix.ParseNumInRange(args.Block, 1, tape.LastBlock);
  const TViewData data = ViewDataOf(context.Machine, tape, block, radix, open);
  WarnWhenNotDecrypted(context.Err, data.DecryptFailed);

  // The image is built on a pointer into data.Bytes, so data must stay alive and unresized until
  // the listing is done.
  const TMemoryImage memory{data.Bytes.data(), int64_t(data.Bytes.size()), data.BaseAddress,
                            data.ReverseOrder};
  // A given --prog wins, then the address found with the data, then the base address: with base
  // 23755 and neither of the others, the listing starts at 23755.
  const int32_t progAddress = prog.value_or(data.ProgAddress.value_or(data.BaseAddress));
  // Without either source this falls back to 0, not to the base address.
  const int32_t varsAddress = vars.value_or(data.VarsAddress.value_or(0));
  // args is const, so the radix goes into a copy beside the parsed flags.
  TBasicOptions options = args.Options;
  options.Radix = radix;
  for (const std::string& line : BasicViewLines(memory, progAddress, varsAddress, options))
    context.Out << line << '\n';
  return 0;
}

}  // namespace

TRun AddBasic(CLI::App& command) {
  // The parser keeps references to these fields and fills them after this function has returned;
  // the pointer captured by the returned lambda keeps them alive until the command runs.
  auto args = std::make_shared<TBasicArgs>();
  command.add_option("FILE", args->File, "the tape file")->required();
  command.add_option("BLOCK", args->Block, "the data block (in the display radix)")->required();
  command.add_flag("--show-numbers", args->Options.ShowNumbers, "show the numbers' stored values");
  command.add_flag("--speccy", args->Options.SpeccyFormatting, "format the lines as the Spectrum does");
  command.add_flag("--128k", args->Options.Basic128k, "the 128K BASIC's keywords");
  command.add_option("--prog", args->Prog, "the address of the program (PROG)");
  command.add_option("--vars", args->Vars, "the address of the variables (VARS)");
  AddDataViewOptions(command, args->View);
  return [args](TContext& context) { return Basic(context, *args); };
}

}  // namespace cli
