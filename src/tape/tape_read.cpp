// Reading TZX and TAP files into a tape. Every outcome is a load code; a code
// of 16 or more leaves the tape as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>

#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/tapes.h"

namespace {

// The file's bytes, as far as they could be read. Size is the size the file
// system reports; Complete is false when a read failed before the end.
struct TFileBytes {
  std::vector<uint8_t> Bytes;
  int64_t Size = 0;
  bool Complete = false;
};

class TReadOnlyFile {
 public:
  explicit TReadOnlyFile(const std::string& name) : Fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    // Only regular files are tapes: a directory or a device cannot be read as one.
    if (Fd >= 0 && (::fstat(Fd, &info) != 0 || !S_ISREG(info.st_mode))) {
      ::close(Fd);
      Fd = -1;
    }
    if (Fd >= 0) Size = info.st_size;
  }
  ~TReadOnlyFile() {
    if (Fd >= 0) ::close(Fd);
  }
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  bool IsOpen() const { return Fd >= 0; }
  int64_t FileSize() const { return Size; }

  // Reads up to count bytes at position; returns how many were read before
  // the end of the file or an error.
  int64_t ReadAt(int64_t position, uint8_t* into, int64_t count) {
    int64_t done = 0;
    while (done < count) {
      const ssize_t got = ::pread(Fd, into + done, static_cast<size_t>(count - done), position + done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += got;
    }
    return done;
  }

 private:
  int Fd = -1;
  int64_t Size = 0;
};

bool HasTapExtension(const std::string& fileName) {
  const size_t slash = fileName.find_last_of('/');
  const size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string extension = fileName.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".TAP";
}

int LoadTzx(TTape& tape, const std::string& fileName) {
  TReadOnlyFile file(fileName);
  if (!file.IsOpen()) return 16;
  uint8_t header[TzxHeaderSize];
  if (file.ReadAt(0, header, TzxHeaderSize) != TzxHeaderSize) return 16;
  if (std::memcmp(header, TzxHeader, 8) != 0) return 17;
  if (header[8] != 1) return 18;
  int code = header[9] > 20 ? 1 : 0;

  const int64_t size = file.FileSize();
  if (size < TzxHeaderSize || size > tape.ImageLimit) return 19;
  std::vector<uint8_t> image(static_cast<size_t>(size));
  if (file.ReadAt(0, image.data(), size) != size) return 19;

  // Walk the blocks; the header itself is found as a Glue block of 10 bytes.
  std::vector<TBlockEntry> blocks;
  int64_t p = 0;
  const int64_t end = size;
  while (p < end) {
    const uint8_t id = image[p];
    const int64_t avail = end - p - 1;
    const std::optional<int64_t> body = BodyLength(id, image.data() + p + 1, avail);
    bool truncated = !body || *body > avail;
    if (!truncated && id == idGeneralizedData) {
      const TGeneralizedData stream = LocateGeneralizedStream(image.data() + p + 1);
      const int64_t streamBytes = (stream.DataBits + 7) / 8;
      truncated = stream.DataOffset > avail || streamBytes > avail - stream.DataOffset;
    }
    if (truncated) {
      image.resize(static_cast<size_t>(p));
      code = 2;
      break;
    }
    blocks.push_back(TBlockEntry{static_cast<int32_t>(p), static_cast<int32_t>(1 + *body), 0, 0, {}});
    p += 1 + *body;
  }

  tape.Image = std::move(image);
  tape.Blocks = std::move(blocks);
  tape.LastBlock = static_cast<int32_t>(tape.Blocks.size()) - 1;
  tape.LoadedMinor = header[9];
  return code;
}

int LoadTap(TTape& tape, const std::string& fileName) {
  TReadOnlyFile file(fileName);
  if (!file.IsOpen()) return 16;
  // The blocks are gathered aside and handed over at the end, so that running
  // out of memory half way leaves the tape as it was.
  TTape read;
  read.NewTape();
  std::vector<uint8_t>& image = read.Image;
  int64_t position = 0;
  int64_t remaining = file.FileSize();
  int code = 0;
  while (remaining > 0) {
    uint8_t lengthBytes[2];
    if (file.ReadAt(position, lengthBytes, 2) != 2) {
      code = 3;
      break;
    }
    position += 2;
    remaining -= 2;
    const int64_t n = GetU16(lengthBytes);
    if (remaining < n) {
      code = 2;
      break;
    }
    if (n == 0) continue;
    if (static_cast<int64_t>(image.size()) + 5 + n > tape.ImageLimit) {
      code = 3;
      break;
    }
    const int64_t offset = static_cast<int64_t>(image.size());
    image.resize(static_cast<size_t>(offset + 5 + n), 0);
    uint8_t* block = image.data() + offset;
    block[0] = idStandardSpeed;
    PutU16(block + 1, 1000);
    PutU16(block + 3, static_cast<uint32_t>(n));
    read.Blocks.push_back(TBlockEntry{static_cast<int32_t>(offset), static_cast<int32_t>(5 + n), 0, 0, {}});
    // The block stays even when its data cannot be read; its unread bytes are 0.
    if (file.ReadAt(position, block + 5, n) != n) {
      code = 3;
      break;
    }
    position += n;
    remaining -= n;
  }
  tape.Image = std::move(read.Image);
  tape.Blocks = std::move(read.Blocks);
  tape.LastBlock = static_cast<int32_t>(tape.Blocks.size()) - 1;
  tape.LoadedMinor = -1;
  return code;
}

}  // namespace

int TTape::LoadFromFile(const std::string& fileName) {
  // Both readers build the new content aside and hand it over with moves, so
  // a file too big for the memory at hand leaves the tape as it was.
  try {
    return HasTapExtension(fileName) ? LoadTap(*this, fileName) : LoadTzx(*this, fileName);
  } catch (const std::bad_alloc&) {
    return 19;
  }
}
