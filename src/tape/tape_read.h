// Reading TZX and TAP files: the tape comes back as a value together with
// the outcome of the reading.
#pragma once

#include <cstdint>
#include <string>

#include "tape/tapes.h"

// The outcome of reading a tape file. Codes below 16 load the tape (1..5
// with a warning); 16 and above load nothing. The numbers are those shown to
// and compared by the user's tools, so they stay fixed.
enum class TLoadCode : int {
  Loaded = 0,
  NewerMinor = 1,        // a TZX minor version above the newest known
  Truncated = 2,         // a block cut short by the file's end: dropped
  TapReadError = 3,      // a TAP block could not be read whole
  PzxNewerMinor = 4,     // a PZX minor version above the newest known
  PzxSkippedBlocks = 5,  // PZX blocks of unknown kinds: skipped
  CannotOpen = 16,       // not opened, or the signature not read
  NotTzx = 17,           // the signature is not a TZX one
  WrongMajor = 18,       // a TZX major version other than 1
  ReadError = 19,        // read failure, or a file too large for a tape
  NotPzx = 20,           // a .pzx file that does not begin with a PZXT block
  PzxWrongMajor = 21,    // a PZX major version other than 1
};

// True when the code stands for a tape that was read (with or without a
// warning).
constexpr bool IsLoaded(TLoadCode code) { return code < TLoadCode::CannotOpen; }

struct TLoadResult {
  TLoadCode Code = TLoadCode::CannotOpen;
  // The tape read; a new empty tape when nothing was loaded. Its ImageLimit
  // is the limit the reading was given.
  TTape Tape;
};

// Reads a TZX file, a TAP file when the name ends in ".tap" in any case, or
// a PZX file when it ends in ".pzx" or begins with a PZXT block (pzx_read.h).
// A file larger than imageLimit is refused (ReadError; a TAP file keeps the
// blocks that fit, TapReadError). Never throws: running out of memory is a
// ReadError too.
TLoadResult LoadFromFile(const std::string& fileName, int64_t imageLimit = MaxImageSize);
