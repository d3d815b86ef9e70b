// vemblo-cli compare A B [--block-mode N] [--tape-mode N]: the desktop's
// "Compare tapes" with A as the left tape and B as the right one: the report,
// then the lines of both tapes coloured as the compare view colours them
// (purple: no counterpart, silver: left out of the comparison).
#include "tape/compare.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/tape_lines.h"
#include "tape/settings.h"

namespace cli {
namespace {

struct TCompareArgs {
  std::string Left, Right;
  // The status bar's modes at start: data only, data blocks only.
  std::string BlockMode = "0";
  std::string TapeMode = "0";
  bool BlockModeGiven = false;
  std::string Color = "auto";
};

int Compare(TContext& context, const TCompareArgs& args) {
  int blockMode = std::stoi(args.BlockMode);
  const int tapeMode = std::stoi(args.TapeMode);
  // The status bar never pairs data-only block comparison with a tape
  // comparison beyond the data blocks: asking for more blocks moves the block
  // comparison on to data and timings.
  if (tapeMode != 0 && blockMode == 0) {
    if (args.BlockModeGiven) throw EUsage("--block-mode 0 goes with --tape-mode 0 only");
    blockMode = 1;
  }
  const bool ansi = UseAnsi(context, args.Color);
  TTape left, right;
  LoadTape(context.Err, left, args.Left);
  LoadTape(context.Err, right, args.Right);
  TSettings& settings = context.Settings;
  settings.BlockCompareMode = blockMode;
  settings.TapeCompareMode = tapeMode;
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
  const CLI::Option* blockMode = command
                                     .add_option("--block-mode", args->BlockMode,
                                                 "0 data only, 1 data and timings, 2 every byte (default 0)")
                                     ->check(CLI::IsMember({"0", "1", "2"}));
  command
      .add_option(
          "--tape-mode", args->TapeMode,
          "0 data blocks only, 1 all but metadata, 2 all blocks (default 0); above 0 takes block mode "
          "1 unless told otherwise")
      ->check(CLI::IsMember({"0", "1", "2"}));
  AddColorOption(command, args->Color);
  return [args, blockMode](TContext& context) {
    TCompareArgs given = *args;
    given.BlockModeGiven = blockMode->count() > 0;
    return Compare(context, given);
  };
}

}  // namespace cli
