// Reading CSW files (versions 1.00, 1.01 and 2.00) for import as CSW recording
// blocks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "signal/csw.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/errors.h"

namespace {

constexpr char Signature[] = "Compressed Square Wave\x1A";  // compared as 23 bytes
constexpr size_t SignatureSize = 23;
constexpr size_t Version1HeaderSize = 32;
constexpr size_t Version2HeaderSize = 52;  // before the extension

}  // namespace

TCswRecording ParseCswFile(std::vector<uint8_t> bytes, const std::string& fileName) {
  auto cannotRead = [&fileName]() { return ECswFileError("Cannot read file " + fileName); };
  if (bytes.size() < SignatureSize) throw cannotRead();
  if (std::memcmp(bytes.data(), Signature, SignatureSize) != 0) throw ECswFileError("This is not a CSW file");
  if (bytes.size() < SignatureSize + 2) throw cannotRead();
  const int major = bytes[23], minor = bytes[24];
  const bool version1 = major == 1 && (minor == 0 || minor == 1);
  const bool version2 = major == 2 && minor == 0;
  if (!version1 && !version2) throw ECswFileError("Unsupported CSW version");

  TCswRecording recording;
  size_t dataStart = 0;
  uint32_t total = 0;
  if (version1) {
    if (bytes.size() < Version1HeaderSize) throw cannotRead();
    recording.SampleRate = GetU16(&bytes[25]);
    recording.Compression = bytes[27];
    // The initial polarity (flags bit 0) has no place in the block.
    dataStart = Version1HeaderSize;
  } else {
    if (bytes.size() < Version2HeaderSize) throw cannotRead();
    recording.SampleRate = GetU32(&bytes[25]);
    total = GetU32(&bytes[29]);
    recording.Compression = bytes[33];
    dataStart = Version2HeaderSize + bytes[35];
    // An extension that runs past the end is a header cut short.
    if (bytes.size() < dataStart) throw cannotRead();
  }
  if (recording.Compression != 1 && !(version2 && recording.Compression == 2))
    throw ECswFileError("Unsupported CSW version");

  bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(dataStart));
  recording.Data = std::move(bytes);
  // Version 1 states no total: the count is the total, as long as the
  // block's 32-bit field can hold it. Counting stops past the total.
  const int64_t pulses = CswCountPulses(recording.Data, recording.Compression,
                                        version2 ? total : std::numeric_limits<uint32_t>::max());
  if ((version2 && pulses != total) || pulses > std::numeric_limits<uint32_t>::max())
    throw ECSWError("Wrong number of pulses");
  recording.PulseCount = uint32_t(pulses);
  return recording;
}

TCswRecording ReadCswFile(const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ECswFileError("Cannot read file " + fileName);
  struct stat info {};
  std::vector<uint8_t> bytes;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // The pulse data becomes one block of a tape, whose image stays below 2 GB.
  if (ok && info.st_size > MaxImageSize) {
    ::close(fd);
    throw ETapeTooLarge();
  }
  if (ok) {
    bytes.resize(size_t(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      got += size_t(n);
    }
    // A file that shrank while being read is taken as far as it went.
    bytes.resize(got);
  }
  ::close(fd);
  if (!ok) throw ECswFileError("Cannot read file " + fileName);
  return ParseCswFile(std::move(bytes), fileName);
}

int AppendCswBlock(TTape& tape, const TCswRecording& recording) {
  const int64_t body = tape.AddBlock(idCswRecording, int64_t(recording.Data.size()));
  using namespace CswRecordingLayout;
  uint8_t* b = tape.Image.data() + body;
  TBlockFieldWriter w({b, size_t(Data)});
  w.Set(SamplingRate, recording.SampleRate);
  w.Set(Compression, recording.Compression);
  w.Set(PulseCount, recording.PulseCount);
  std::copy(recording.Data.begin(), recording.Data.end(), b + Data);
  return tape.LastBlock;
}
