// Loads a tape from bytes made with TapeBuilder, through a temporary file, as
// the program loads a file:
//   TTape tape; ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(0).File()), 0);
#pragma once

#include <string>

#include "support/tape_builder.h"
#include "tape/tapes.h"

// The load code of reading bytes as a file with the given extension.
inline int LoadBytes(TTape& tape, const Bytes& bytes, const std::string& extension = ".tzx") {
  TempDir dir;
  const std::string name = dir.Path("tape" + extension);
  WriteFile(name, bytes);
  tape.NewTape();
  return tape.LoadFromFile(name);
}
