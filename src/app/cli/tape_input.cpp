/*
 * Reads tapes from named files and spools standard input into a file that the same readers can
 * open. ReadTapeInput refuses folders and empty files, then sends CSW files through ReadCsw, if
 * the caller allows them, and the others through LoadFromFile; failures of either reader come out
 * as EFileError. TSpooledInput picks its file's extension from the first bytes, and the file
 * exists as long as the object, so reading from Path() must be over before the object goes.
 */
#include "cli/tape_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "cli/cli.h"
#include "signal/csw.h"
#include "tape/errors.h"
#include "tape/load_messages.h"
#include "tape/tape_read.h"

namespace cli {
namespace {

constexpr std::string_view TzxSignature("ZXTape!\x1A", 8);
constexpr std::string_view CswSignature("Compressed Square Wave\x1A", 23);
constexpr std::string_view PzxSignature("PZXT", 4);

// Returns the extension with its dot, in lower case, or an empty string. A dot before the last
// slash belongs to a folder: "a.b/tape" has no extension.
std::string LowerExtension(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension;
}

bool StartsWith(std::string_view bytes, std::string_view signature) { return bytes.starts_with(signature); }

// The extension a file with these first bytes is read by.
const char* ExtensionOf(std::string_view head) {
  if (StartsWith(head, TzxSignature)) return ".tzx";
  if (StartsWith(head, CswSignature)) return ".csw";
  if (StartsWith(head, PzxSignature)) return ".pzx";
  return ".tap";
}

std::string FileHead(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  // Sized by the longest signature, 23 bytes, so one read serves all three tests.
  std::array<char, CswSignature.size()> head{};
  file.read(head.data(), head.size());
  // Only the bytes really read are returned, without the array's zero fill. A short file gives a
  // short head and one that cannot be opened an empty head, which match no longer signature.
  return std::string(head.data(), size_t(file.gcount()));
}

bool IsCsw(const std::string& name) {
  // The extension is tried first, so a name ending in .csw is accepted without opening the file.
  return LowerExtension(name) == ".csw" || StartsWith(FileHead(name), CswSignature);
}

TInputTape ReadCsw(const std::string& fileName) {
  TInputTape input;
  input.Tape.NewTape();
  try {
    AppendCswBlock(input.Tape, ReadCswFile(fileName));
  } catch (const ECswFileError& e) {
    throw EFileError(e.what());
  } catch (const ECSWError& e) {
    throw EFileError(e.what());
  } catch (const ETapeTooLarge& e) {
    throw EFileError(e.what());
  }
  return input;
}

}  // namespace

bool HasTapeExtension(const std::string& name) {
  const std::string extension = LowerExtension(name);
  return extension == ".tzx" || extension == ".tap" || extension == ".csw" || extension == ".pzx";
}

bool HasTapeSignature(const std::string& name) {
  const std::string head = FileHead(name);
  return StartsWith(head, TzxSignature) || StartsWith(head, CswSignature) || StartsWith(head, PzxSignature);
}

TInputTape ReadTapeInput(const std::string& fileName, bool csw) {
  // A folder or an empty file would load as "cannot open", or as an empty
  // TAP tape that passes every check: neither says what is wrong.
  struct stat info {};
  if (::stat(fileName.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw EFileError("This is a folder, not a tape file.");
    // Limited to regular files, because a pipe can report size 0 and still have data. When stat
    // itself fails, the reader below reports the problem.
    if (S_ISREG(info.st_mode) && info.st_size == 0) throw EFileError("The file is empty.");
  }
  if (csw && IsCsw(fileName)) return ReadCsw(fileName);
  TLoadResult loaded = LoadFromFile(fileName);
  if (!IsLoaded(loaded.Code)) throw EFileError(LoadCodeMessage(loaded.Code));
  TInputTape input;
  input.Tape = std::move(loaded.Tape);
  // IsLoaded also accepts codes other than Loaded: the tape is then usable, and the message goes
  // along as a warning instead of an exception.
  if (loaded.Code != TLoadCode::Loaded) input.Warning = LoadCodeMessage(loaded.Code);
  return input;
}

TSpooledInput::TSpooledInput(std::istream* in) {
  if (!in) throw EFileError("-: there is no standard input to read");
  // Everything is read before the file is created: the extension depends on the first bytes, and a
  // read error then leaves no file behind.
  const std::string bytes((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
  if (in->bad()) throw EFileError("-: cannot read standard input");
  const char* tmp = std::getenv("TMPDIR");
  const std::string extension = ExtensionOf(bytes);
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vemblo-stdin-XXXXXX" + extension;
  // mkstemps replaces the X's inside pattern itself, so the name is final only after the call. The
  // suffix length, 4 for ".tzx", tells it where the X's end.
  const int fd = ::mkstemps(pattern.data(), int(extension.size()));
  if (fd < 0) throw EFileError("-: cannot keep standard input in a temporary file");
  FilePath = pattern;
  size_t written = 0;
  // One write may take only part of the bytes, so the loop goes on from where it stopped and
  // repeats a call that a signal interrupted. Any other failure leaves written short, which the
  // test after the loop detects.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += size_t(n);
  }
  ::close(fd);
  // The destructor does not run for an object whose constructor throws, so the partial file has to
  // be removed here.
  if (written != bytes.size()) {
    ::unlink(FilePath.c_str());
    throw EFileError("-: cannot keep standard input in a temporary file");
  }
}

TSpooledInput::~TSpooledInput() { ::unlink(FilePath.c_str()); }

}  // namespace cli
