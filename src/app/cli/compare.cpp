// vemblo-cli compare A B [--block-mode N] [--tape-mode N]: the desktop's
// "Compare tapes" with A as the left tape and B as the right one: the report,
// then the lines of both tapes coloured as the compare view colours them
// (purple: no counterpart, silver: left out of the comparison).
#include "tape/compare.h"

#include <iostream>

#include "cli/cli.h"
#include "cli/tape_lines.h"
#include "tape/settings.h"

namespace cli {
namespace {

// Reads a compare mode option; true when it was given.
bool ModeOption(TArgs& args, const std::string& name, int& mode) {
  std::string value;
  if (!args.Option(name, value)) return false;
  if (value != "0" && value != "1" && value != "2") throw EUsage(name + " takes 0, 1 or 2");
  mode = value[0] - '0';
  return true;
}

int Compare(TArgs args, TSettings settings) {
  const bool ansi = UseAnsi(args);
  // The status bar's modes at start: data only, data blocks only.
  int blockMode = 0, tapeMode = 0;
  const bool blockModeGiven = ModeOption(args, "--block-mode", blockMode);
  ModeOption(args, "--tape-mode", tapeMode);
  // The status bar never pairs data-only block comparison with a tape
  // comparison beyond the data blocks: asking for more blocks moves the block
  // comparison on to data and timings.
  if (tapeMode != 0 && blockMode == 0) {
    if (blockModeGiven) throw EUsage("--block-mode 0 goes with --tape-mode 0 only");
    blockMode = 1;
  }
  const std::vector<std::string> files = args.Positional(2);
  TTape left, right;
  LoadTape(left, files[0]);
  LoadTape(right, files[1]);
  settings.BlockCompareMode = blockMode;
  settings.TapeCompareMode = tapeMode;
  const bool equal = CompareWith(left, right, settings);
  const std::string out = CompareMessage(equal, settings) + "\n\nLeft: " + files[0] + "\n" +
                          TapeLines(left, settings.Radix(), ansi, true) + "\nRight: " + files[1] + "\n" +
                          TapeLines(right, settings.Radix(), ansi, true);
  std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
  return equal ? 0 : 1;
}

const TRegister Registered(
    "compare", "A B [--block-mode 0|1|2] [--tape-mode 0|1|2] [--color auto|always|never]",
    "Compare tapes: the report, then both tapes' lines in the compare view's colours; exit 1 "
    "when they differ",
    Compare);

}  // namespace
}  // namespace cli
