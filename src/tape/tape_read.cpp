// Reading TZX, TAP and PZX files into a tape. Every outcome is a load code; a code
// of 16 or more comes with an empty tape.
#include "tape/tape_read.h"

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
#include "tape/pzx_read.h"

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

bool HasExtension(const std::string& fileName, const std::string& wanted) {
  const size_t slash = fileName.find_last_of('/');
  const size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string extension = fileName.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == wanted;
}

TLoadCode LoadPzx(TTape& tape, TReadOnlyFile& file) {
  const int64_t size = file.FileSize();
  if (size > tape.ImageLimit) return TLoadCode::ReadError;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (file.ReadAt(0, bytes.data(), size) != size) return TLoadCode::ReadError;
  // A tape may take more room than the pulses of its PZX file, but not so
  // much more that a small hostile file fills the memory.
  const int64_t limit = std::min<int64_t>(tape.ImageLimit, 1024 * size + (int64_t(64) << 20));
  const TLoadCode code = ReadPzx(tape, bytes, limit);
  tape.LoadedMinor = -1;
  return code;
}

TLoadCode LoadTzx(TTape& tape, const std::string& fileName) {
  TReadOnlyFile file(fileName);
  if (!file.IsOpen()) return TLoadCode::CannotOpen;
  uint8_t header[TzxHeaderSize];
  const bool pzxName = HasExtension(fileName, ".PZX");
  if (pzxName || (file.ReadAt(0, header, 4) == 4 && std::memcmp(header, "PZXT", 4) == 0))
    return LoadPzx(tape, file);
  if (file.ReadAt(0, header, TzxHeaderSize) != TzxHeaderSize) return TLoadCode::CannotOpen;
  if (std::memcmp(header, TzxHeader, 8) != 0) return TLoadCode::NotTzx;
  if (header[8] != 1) return TLoadCode::WrongMajor;
  TLoadCode code = header[9] > 20 ? TLoadCode::NewerMinor : TLoadCode::Loaded;

  const int64_t size = file.FileSize();
  if (size < TzxHeaderSize || size > tape.ImageLimit) return TLoadCode::ReadError;
  std::vector<uint8_t> image(static_cast<size_t>(size));
  if (file.ReadAt(0, image.data(), size) != size) return TLoadCode::ReadError;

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
      code = TLoadCode::Truncated;
      break;
    }
    blocks.push_back(TBlockEntry{static_cast<int32_t>(p), static_cast<int32_t>(1 + *body)});
    p += 1 + *body;
  }

  tape.Image = std::move(image);
  tape.Blocks = std::move(blocks);
  tape.LastBlock = static_cast<int32_t>(tape.Blocks.size()) - 1;
  tape.LoadedMinor = header[9];
  return code;
}

TLoadCode LoadTap(TTape& tape, const std::string& fileName) {
  TReadOnlyFile file(fileName);
  if (!file.IsOpen()) return TLoadCode::CannotOpen;
  std::vector<uint8_t>& image = tape.Image;
  int64_t position = 0;
  int64_t remaining = file.FileSize();
  TLoadCode code = TLoadCode::Loaded;
  while (remaining > 0) {
    uint8_t lengthBytes[2];
    if (file.ReadAt(position, lengthBytes, 2) != 2) {
      code = TLoadCode::TapReadError;
      break;
    }
    position += 2;
    remaining -= 2;
    const int64_t n = GetU16(lengthBytes);
    if (remaining < n) {
      code = TLoadCode::Truncated;
      break;
    }
    if (n == 0) continue;
    if (static_cast<int64_t>(image.size()) + 5 + n > tape.ImageLimit) {
      code = TLoadCode::TapReadError;
      break;
    }
    const int64_t offset = static_cast<int64_t>(image.size());
    image.resize(static_cast<size_t>(offset + 5 + n), 0);
    uint8_t* block = image.data() + offset;
    block[0] = idStandardSpeed;
    PutU16(block + 1, 1000);
    PutU16(block + 3, static_cast<uint32_t>(n));
    tape.Blocks.push_back(TBlockEntry{static_cast<int32_t>(offset), static_cast<int32_t>(5 + n)});
    // The block stays even when its data cannot be read; its unread bytes are 0.
    if (file.ReadAt(position, block + 5, n) != n) {
      code = TLoadCode::TapReadError;
      break;
    }
    position += n;
    remaining -= n;
  }
  tape.LastBlock = static_cast<int32_t>(tape.Blocks.size()) - 1;
  tape.LoadedMinor = -1;
  return code;
}

}  // namespace

TLoadResult LoadFromFile(const std::string& fileName, int64_t imageLimit) {
  // The tape is built aside and handed back whole, so a file too big for the
  // memory at hand gives an empty tape and the caller's tape stays as it was.
  TLoadResult result;
  try {
    TTape tape;
    tape.NewTape();
    tape.ImageLimit = imageLimit;
    result.Code = HasExtension(fileName, ".TAP") ? LoadTap(tape, fileName) : LoadTzx(tape, fileName);
    if (IsLoaded(result.Code)) result.Tape = std::move(tape);
  } catch (const std::bad_alloc&) {
    result.Code = TLoadCode::ReadError;
  }
  if (!IsLoaded(result.Code)) {
    result.Tape.NewTape();
    result.Tape.ImageLimit = imageLimit;
  }
  return result;
}
