// Loading a fuzz input as a tape file, the way the program reads a file the
// user names: through a temporary file of this process.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tape/tape_read.h"
#include "tape/tapes.h"

// The load code of reading data[0..size) as a file ending in extension
// (".tzx" or ".tap"); -1 when the temporary file cannot be written.
inline int LoadFuzzInput(TTape& tape, const uint8_t* data, size_t size, const char* extension) {
  const std::string name = "/tmp/vemblo-fuzz-" + std::to_string(::getpid()) + extension;
  FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return -1;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  TLoadResult loaded = LoadFromFile(name);
  std::remove(name.c_str());
  tape = std::move(loaded.Tape);
  return int(loaded.Code);
}
