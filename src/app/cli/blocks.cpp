// vemblo-cli blocks FILE: the raw block table, one line per block.
#include <cstdio>
#include <iostream>

#include "cli/cli.h"
#include "tape/auxproc.h"

namespace cli {
namespace {

int Blocks(TArgs args, TSettings settings) {
  const std::string fileName = args.Positional(1)[0];
  TTape tape;
  LoadTape(tape, fileName);
  char id[3];
  for (int i = 1; i <= tape.LastBlock; ++i) {
    std::snprintf(id, sizeof id, "%02X", tape.BlockId(i));
    std::cout << settings.Radix().IndexText(i, tape.LastBlock) << "  " << id << "  "
              << settings.Radix().NumText(tape.Blocks[i].Offset) << "  "
              << settings.Radix().NumText(tape.Blocks[i].Length) << '\n';
  }
  return 0;
}

const TRegister Registered("blocks", "FILE", "the block table: index, ID (hexadecimal), offset, length",
                           Blocks);

}  // namespace
}  // namespace cli
