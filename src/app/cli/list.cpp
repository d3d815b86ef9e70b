// vemblo-cli list FILE: the tape window's lines, one per block: the block
// number, the description and the size text, in the block's colour (on a
// terminal) or followed by the colour's name in brackets, so that a data
// block whose checksum fails stands out either way.
#include <iostream>

#include "cli/cli.h"
#include "cli/tape_lines.h"

namespace cli {
namespace {

int List(TArgs args, TSettings settings) {
  const bool ansi = UseAnsi(args);
  const std::string fileName = args.Positional(1)[0];
  TTape tape;
  LoadTape(tape, fileName);
  const std::string out = TapeLines(tape, settings.Radix(), ansi, false);
  std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
  return 0;
}

const TRegister Registered("list", "FILE [--color auto|always|never]",
                           "the tape window's lines: number, description, size, colour", List);

}  // namespace
}  // namespace cli
