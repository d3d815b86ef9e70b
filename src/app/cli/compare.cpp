// vemblo-cli compare A B [--block-mode N] [--tape-mode N]: the desktop's
// "Compare tapes" with A as the left tape and B as the right one: the report,
// then the lines of both tapes coloured as the compare view colours them
// (purple: no counterpart, silver: left out of the comparison).
#include "tape/compare.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/compare_modes.h"
#include "cli/tape_lines.h"
#include "tape/settings.h"

namespace cli {
namespace {

struct TCompareArgs {
  std::string Left, Right;
  TCompareModes Modes;
  std::string Color = "auto";
};

int Compare(TContext& context, const TCompareArgs& args) {
  TSettings& settings = context.Settings;
  ApplyCompareModes(args.Modes, settings);
  const bool ansi = UseAnsi(context, args.Color);
  TTape left, right;
  LoadTape(context, left, args.Left);
  LoadTape(context, right, args.Right);
  TBlockLooks leftLooks, rightLooks;
  const bool equal = CompareWith(left, leftLooks, right, rightLooks, settings);
  const std::string out = CompareMessage(equal, settings) + "\n\nLeft: " + args.Left + "\n" +
                          TapeLines(context.Machine, left, leftLooks, settings.Radix(), ansi, true) +
                          "\nRight: " + args.Right + "\n" +
                          TapeLines(context.Machine, right, rightLooks, settings.Radix(), ansi, true);
  context.Out.write(out.data(), static_cast<std::streamsize>(out.size()));
  return equal ? 0 : 1;
}

}  // namespace

TRun AddCompare(CLI::App& command) {
  auto args = std::make_shared<TCompareArgs>();
  command.add_option("A", args->Left, "the left tape")->required();
  command.add_option("B", args->Right, "the right tape")->required();
  AddCompareModeOptions(command, args->Modes);
  AddColorOption(command, args->Color);
  return [args](TContext& context) { return Compare(context, *args); };
}

}  // namespace cli
