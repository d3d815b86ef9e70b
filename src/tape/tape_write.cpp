#include "tape/tape_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tape/errors.h"

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, data, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

// Writes bytes to a new temporary file in the target's folder and renames it
// over target. The file gets the permissions the user's umask gives a new
// file, or keepMode when the target existed. Returns false (and leaves target
// untouched) on any failure.
bool ReplaceFile(const std::string& target, std::span<const uint8_t> bytes, std::optional<mode_t> keepMode) {
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = (!keepMode || ::fchmod(fd, *keepMode) == 0) && WriteAll(fd, bytes.data(), bytes.size()) &&
            ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& bytes) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  uint8_t chunk[65536];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  return ok;
}

}  // namespace

void WriteTapeImageFile(const std::string& fileName, std::span<const uint8_t> image) {
  // A name that is a link is saved through: the file it points to is replaced
  // and the link stays.
  std::error_code ignored;
  const std::filesystem::path resolved = std::filesystem::canonical(fileName, ignored);
  const std::string target = resolved.empty() ? fileName : resolved.string();
  std::optional<mode_t> keepMode;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) throw EInOutError("Error writing the file " + fileName);
    keepMode = info.st_mode & 07777;
    std::vector<uint8_t> previous;
    if (!ReadWholeFile(target, previous) || !ReplaceFile(fileName + ".bak", previous, keepMode))
      throw EInOutError("Error writing the backup file");
  }
  if (!ReplaceFile(target, image, keepMode)) throw EInOutError("Error writing the file " + fileName);
}
