// vemblo-cli dump FILE BLOCK: the hex dump of a data block's data, line by
// line as the Data Window's dump view paints it.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "tape/auxproc.h"
#include "views/view_data.h"

namespace cli {
namespace {

// The dump's character column in UTF-8: the Spectrum's own characters where
// they differ from ASCII, a middle dot for the control codes.
std::string Utf8Char(uint8_t c) {
  switch (c) {
    case 0x5E: return "\u2191";  // up arrow
    case 0x60: return "\u00A3";  // pound sign
    case 0x7F: return "\u00A9";  // copyright sign
    default: return c >= 32 && c < 127 ? std::string(1, char(c)) : "\u00B7";
  }
}

struct TDumpArgs {
  std::string File, Block;
  TDataViewArgs View;
};

int Dump(TContext& context, const TDumpArgs& args) {
  const TViewDataOptions options = DataViewOptions(args.View, dvDump, context.Settings.Radix());
  TDataW window;
  window.ShowHex = context.Settings.ShowHex;
  window.Machine = &context.Machine;
  OpenBlockData(context, window, args.File, args.Block, options);
  window.RefreshView();
  for (int n = 0; n < window.DumpLineCount; ++n) {
    const std::string text = window.DumpLine(n).Text;
    // Addresses and bytes are ASCII; the characters follow the last "| ".
    const size_t characters = text.rfind("| ") + 2;
    std::string line = text.substr(0, characters);
    for (size_t i = characters; i + 1 < text.size(); ++i) line += Utf8Char(uint8_t(text[i]));
    // The trailing blank the list paints is left out.
    context.Out << line << '\n';
  }
  return 0;
}

}  // namespace

TRun AddDump(CLI::App& command) {
  auto args = std::make_shared<TDumpArgs>();
  command.add_option("FILE", args->File, "the tape file")->required();
  command.add_option("BLOCK", args->Block, "the data block (in the display radix)")->required();
  AddDataViewOptions(command, args->View);
  return [args](TContext& context) { return Dump(context, *args); };
}
}  // namespace cli
