// Loads a tape from bytes made with TapeBuilder, through a temporary file, as
// the program loads a file:
//   TTape tape; ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(0).File()), 0);
#pragma once

#include <string>

#include "support/tape_builder.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"

// Loads the file into tape as the program's windows do: the tape read
// replaces tape when it was loaded (tape's ImageLimit is the limit), and
// tape stays as it was otherwise. Returns the load code as a number.
inline int LoadInto(TTape& tape, const std::string& fileName) {
  TLoadResult loaded = LoadFromFile(fileName, tape.ImageLimit);
  if (IsLoaded(loaded.Code)) tape = std::move(loaded.Tape);
  return int(loaded.Code);
}

// The load code of reading bytes as a file with the given extension.
inline int LoadBytes(TTape& tape, const Bytes& bytes, const std::string& extension = ".tzx") {
  TempDir dir;
  const std::string name = dir.Path("tape" + extension);
  WriteFile(name, bytes);
  tape.NewTape();
  return LoadInto(tape, name);
}

// The bytes of block b as the tape's image holds them, its ID first.
inline Bytes BlockImage(const TTape& tape, int b) {
  const TBlockEntry& entry = tape.Blocks[b];
  return Bytes(tape.Image.begin() + entry.Offset, tape.Image.begin() + entry.Offset + entry.Length);
}
