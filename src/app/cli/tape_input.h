// Where the commands take their tapes from: files by name, and standard
// input for "-". The per-file commands (check, info, list, blocks, dupes)
// also take a CSW file, as a tape of the one CSW recording block that the
// csw command would make of it.
#pragma once

#include <iosfwd>
#include <string>

#include "tape/tapes.h"

namespace cli {

// The name that stands for standard input or output.
inline constexpr const char* StandardStream = "-";

// True when name ends in .tzx, .tap, .csw or .pzx, in any case.
bool HasTapeExtension(const std::string& name);
// True when the file starts with the signature of a TZX, CSW or PZX file.
bool HasTapeSignature(const std::string& name);

// A tape read from a file, and the loader's warning (empty when none).
struct TInputTape {
  TTape Tape;
  std::string Warning;
};

// Reads the tape in fileName; with csw, a CSW file (by its extension or
// signature) becomes a tape of one CSW recording block. Throws EFileError
// with the reason alone (no file name) when nothing can be read: a folder,
// an empty file, the loader's message.
TInputTape ReadTapeInput(const std::string& fileName, bool csw);

// Standard input kept in a temporary file for the time this lives, since the
// readers take a file whose size they know. Its name ends in the extension
// that the first bytes show (TZX, CSW or PZX by signature; anything else is
// read as TAP, which has none). Throws EFileError when it cannot be kept.
class TSpooledInput {
 public:
  explicit TSpooledInput(std::istream* in);
  ~TSpooledInput();
  TSpooledInput(const TSpooledInput&) = delete;
  TSpooledInput& operator=(const TSpooledInput&) = delete;
  const std::string& Path() const { return FilePath; }

 private:
  std::string FilePath;
};

}  // namespace cli
