#include "tape/tape_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
// over target. Returns false (and leaves target untouched) on any failure.
bool ReplaceFile(const std::string& target, std::span<const uint8_t> bytes, mode_t mode) {
  std::string temporary = target + ".XXXXXX";
  std::vector<char> pattern(temporary.begin(), temporary.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  temporary = pattern.data();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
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
  mode_t mode = 0666 & ~[] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  struct stat info {};
  if (::stat(fileName.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) throw EInOutError("Error writing the file " + fileName);
    mode = info.st_mode & 07777;
    std::vector<uint8_t> previous;
    if (!ReadWholeFile(fileName, previous) || !ReplaceFile(fileName + ".bak", previous, mode))
      throw EInOutError("Error writing the backup file");
  }
  if (!ReplaceFile(fileName, image, mode)) throw EInOutError("Error writing the file " + fileName);
}
