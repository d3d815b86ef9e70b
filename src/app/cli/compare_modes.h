// The compare modes of "Compare tapes" as options: --block-mode and
// --tape-mode, shared by compare and dupes.
#pragma once

#include <string>

#include "cli/cli.h"

namespace CLI {
class Option;
}

namespace cli {

struct TCompareModes {
  // The status bar's modes at start: data only, data blocks only.
  std::string Block = "0";
  std::string Tape = "0";
  const CLI::Option* BlockOption = nullptr;
};

// Declares --block-mode 0|1|2 and --tape-mode 0|1|2 on command.
void AddCompareModeOptions(CLI::App& command, TCompareModes& modes);

// Sets the settings' compare modes. The status bar never pairs data-only
// block comparison with a tape comparison beyond the data blocks: asking for
// more blocks moves the block comparison on to data and timings, and asking
// for both throws EUsage.
void ApplyCompareModes(const TCompareModes& modes, TSettings& settings);

}  // namespace cli
