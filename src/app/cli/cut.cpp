// vemblo-cli cut IN FIRST LAST OUT.tzx: blocks FIRST to LAST of a tape saved
// as a new tape.
#include "cli/cli.h"
#include "tape/auxproc.h"

namespace cli {
namespace {

int Cut(TArgs args, TSettings settings) {
  const bool allowDeprecated = args.Flag("--allow-deprecated");
  const std::vector<std::string> positional = args.Positional(4);
  TTape source;
  LoadTape(source, positional[0]);
  if (source.LastBlock == 0) throw EFileError(positional[0] + ": the tape has no blocks");
  const int first = settings.Radix().ParseNumInRange(positional[1], 1, source.LastBlock);
  const int last = settings.Radix().ParseNumInRange(positional[2], first, source.LastBlock);
  TTape cut;
  cut.NewTape();
  cut.InsertBlocksFrom(source, first, last - first + 1, 0);
  return SaveTapeFile(cut, positional[3], allowDeprecated, settings.Radix());
}

const TRegister Registered("cut", "IN FIRST LAST OUT.tzx [--allow-deprecated]",
                           "blocks FIRST to LAST of IN saved as a new tape", Cut);

}  // namespace
}  // namespace cli
