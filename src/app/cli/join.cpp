// vemblo-cli join OUT.tzx IN...: the blocks of the tapes one after another on
// one tape, as the desktop's Append file joins them.
#include "cli/cli.h"

namespace cli {
namespace {

int Join(TArgs args, TSettings settings) {
  const bool allowDeprecated = args.Flag("--allow-deprecated");
  const std::vector<std::string> files = args.Rest();
  if (files.size() < 2) throw EUsage("wrong number of arguments");
  TTape joined;
  joined.NewTape();
  for (size_t i = 1; i < files.size(); ++i) {
    TTape part;
    LoadTape(part, files[i]);
    joined.InsertBlocksFrom(part, 1, part.LastBlock, 0);
  }
  return SaveTapeFile(joined, files[0], allowDeprecated, settings.Radix());
}

const TRegister Registered("join", "OUT.tzx IN... [--allow-deprecated]",
                           "the blocks of the tapes IN one after another, saved as OUT", Join);

}  // namespace
}  // namespace cli
