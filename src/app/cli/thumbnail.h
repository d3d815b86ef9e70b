// vemblo-cli thumbnail: a tape's loading screen as a PNG picture, for file
// managers (the installed thumbnailer entry runs it).
#pragma once

#include <ostream>
#include <string>

#include "script/interpreter.h"

namespace cli {

struct TThumbnailArgs {
  std::string Input;
  std::string Output;
  int Size = 128;  // the picture fits Size x Size
};

// Writes the loading screen of the tape in args.Input to args.Output scaled
// to fit args.Size; returns 0. Returns 1 with a line on err, writing nothing,
// when the tape has no loading screen. Throws EFileError when the tape cannot
// be read or the picture cannot be written. Scripts run on machine.
int Thumbnail(const TThumbnailArgs& args, std::ostream& err, TScriptMachine& machine);

}  // namespace cli
