// vemblo-cli info FILE: the desktop's "Tape info": the TZX version of the
// file, the version its content needs and its playing time, one line each.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "tape/tape_info.h"

namespace cli {
namespace {

int Info(TContext& context, const std::string& fileName) {
  TTape tape;
  LoadTape(context.Err, tape, fileName);
  // A terminal's line ends rather than the message box's CR LF.
  context.Out << TapeInfoText(tape, context.Settings.Radix(), "\n") << '\n';
  return 0;
}

}  // namespace

TRun AddInfo(CLI::App& command) {
  auto file = std::make_shared<std::string>();
  command.add_option("FILE", *file, "the tape file")->required();
  return [file](TContext& context) { return Info(context, *file); };
}

}  // namespace cli
