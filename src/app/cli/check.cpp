// vemblo-cli check FILE: the consistency check of the desktop's "Check
// consistency".
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "tape/consistency.h"
#include "tape/errors.h"

namespace cli {
namespace {

int Check(TContext& context, const std::string& fileName) {
  TTape tape;
  LoadTape(context.Err, tape, fileName);
  try {
    CheckConsistency(tape, context.Settings.Radix(), 1);
  } catch (const EConvertError& e) {
    context.Out << e.what() << '\n';
    return 1;
  }
  context.Out << "The tape is OK\n";
  return 0;
}

}  // namespace

TRun AddCheck(CLI::App& command) {
  auto file = std::make_shared<std::string>();
  command.add_option("FILE", *file, "the tape file")->required();
  return [file](TContext& context) { return Check(context, *file); };
}

}  // namespace cli
