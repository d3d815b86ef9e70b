/*
 * Declares the two mode options and later turns their parsed text into the numbers in the
 * settings.
 */
#include "cli/compare_modes.h"

#include <CLI/CLI.hpp>

namespace cli {

void AddCompareModeOptions(CLI::App& command, TCompareModes& modes) {
  modes.BlockOption = command
                          .add_option("--block-mode", modes.Block,
                                      "0 data only, 1 data and timings, 2 every byte (default 0)")
                          ->check(CLI::IsMember({"0", "1", "2"}));
  command
      .add_option(
          "--tape-mode", modes.Tape,
          "0 data blocks only, 1 all but metadata, 2 all blocks (default 0); above 0 takes block mode "
          "1 unless told otherwise")
      ->check(CLI::IsMember({"0", "1", "2"}));
}

void ApplyCompareModes(const TCompareModes& modes, TSettings& settings) {
  // The text is "0", "1" or "2", by default or by the IsMember check, so stoi has a number to
  // read.
  int blockMode = std::stoi(modes.Block);
  const int tapeMode = std::stoi(modes.Tape);
  if (tapeMode != 0 && blockMode == 0) {
    // count() tells a typed 0 from the default: "--tape-mode 2" alone gives block mode 1, but with
    // "--block-mode 0" it throws.
    if (modes.BlockOption && modes.BlockOption->count() > 0)
      throw EUsage("--block-mode 0 goes with --tape-mode 0 only");
    blockMode = 1;
  }
  settings.BlockCompareMode = blockMode;
  settings.TapeCompareMode = tapeMode;
}

}  // namespace cli
