/*
 * Checks WAV rendering from the finished bytes: header fields and padding, the accepted sample
 * rates, progress and cancelling, and the errors for bad tapes and failed writes. Most tests
 * render into a string stream through RenderWav; the last one goes through RenderWavFile to real
 * paths. An empty tape still gives one second of closing pause, so its sample count equals the
 * rate, which several expected sizes rely on.
 */
#include "signal/wav.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "signal/signal_support.h"
#include "support/expect_throw_msg.h"
#include "tape/auxproc.h"
#include "tape/errors.h"

namespace {

// Returns the whole file, header included, so samples start at index 44.
Bytes Render(const TTape& tape, int32_t rate, bool mic, const TWavProgress& progress = {}) {
  std::stringstream out;
  RenderWav(tape, WavOptions(rate, mic), out, "out.wav", progress);
  const std::string s = out.str();
  return Bytes(s.begin(), s.end());
}

// Reads a 32-bit header field at a byte offset: 4 holds the RIFF size, 40 the size of the sample
// data.
uint32_t Field(const Bytes& wav, size_t at) { return GetU32(wav.data() + at); }

TEST(Wav, HeaderSizesAndPadByte) {
  const bool mic = false;
  struct Case {
    int32_t Rate;
    size_t Samples;  // of the closing one-second pause of an empty tape
    bool Pad;
  };
  // 5001 is the odd count that needs a pad byte; the other two are even.
  for (const Case& c : {Case{44100, 44100, false}, Case{45454, 45454, false}, Case{5001, 5001, true}}) {
    SCOPED_TRACE(c.Rate);
    TTape tape;
    tape.NewTape();
    const Bytes wav = Render(tape, c.Rate, mic);
    // Pad adds as 0 or 1: 44 + 5001 + 1 = 5046 bytes.
    ASSERT_EQ(wav.size(), 44 + c.Samples + c.Pad);
    Bytes header(wav.begin(), wav.begin() + 44);
    // The RIFF size counts the pad byte and the data size does not: 5038 and 5001 in the padded
    // case. The rate appears twice because a sample is one byte on one channel, so bytes per
    // second equal samples per second.
    const Bytes want = Bytes{'R', 'I', 'F', 'F'} + DWord(uint32_t(wav.size() - 8)) +
                       Bytes{'W', 'A', 'V', 'E', 'f', 'm', 't', ' '} + DWord(16) + Word(1) + Word(1) +
                       DWord(uint32_t(c.Rate)) + DWord(uint32_t(c.Rate)) + Word(1) + Word(8) +
                       Bytes{'d', 'a', 't', 'a'} + DWord(uint32_t(c.Samples));
    EXPECT_EQ(header, want);
    if (c.Pad) {
      EXPECT_EQ(wav.back(), 0);
    }
    // The closing pause: a 1 ms edge, then low.
    EXPECT_EQ(wav[44], 255);
    // Indexed by the sample count, since wav.back() would be the pad byte at 5001 Hz.
    EXPECT_EQ(wav[44 + c.Samples - 1], 0);
  }
}

TEST(Wav, SampleRateLimits) {
  for (const int64_t rate : {4999, 3500001, 0, -1})
    EXPECT_THROW_MSG(CheckSampleRate(rate), EConvertError, "Sample rate should be between 5000 and 3500000");
  // Both limits are themselves allowed.
  EXPECT_NO_THROW(CheckSampleRate(5000));
  EXPECT_NO_THROW(CheckSampleRate(3500000));
  TTape tape;
  tape.NewTape();
  std::stringstream out;
  EXPECT_THROW(RenderWav(tape, WavOptions(4999, true), out, "out.wav"), EConvertError);
  // The rate is refused before a single header byte is written.
  EXPECT_TRUE(out.str().empty());
}

TEST(Wav, ConsistencyCheckComesFirst) {
  TTape tape;
  // Block 2 jumps by 0, back to itself, so a walk would never end.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().PureTone(100, 1).Jump(0).File()), 0);
  std::stringstream out;
  EXPECT_THROW_MSG(RenderWav(tape, WavOptions(44100, true), out, "out.wav"), EConvertError,
                   "Block 2: Wrong jump - infinite loop");
  EXPECT_TRUE(out.str().empty());
}

// Progress is told at every full buffer and once at the end; false cancels
// after that buffer and leaves a valid file of what was rendered.
TEST(Wav, ProgressAndCancel) {
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(30000).File()), 0);  // 31 s: 3 buffers at 44 100 Hz
  std::vector<double> told;
  // 30 s plus the closing second make 1,367,100 samples. The fractions are compared as exact
  // doubles.
  Render(tape, 44100, true, [&](double f) {
    told.push_back(f);
    return true;
  });
  EXPECT_EQ(told, (std::vector<double>{1.0 / 3, 2.0 / 3, 1.0}));

  // Refusing at the first call leaves one buffer of samples, and both size fields must match that
  // shortened file.
  const Bytes wav = Render(tape, 44100, true, [](double) { return false; });
  ASSERT_EQ(wav.size(), 44u + WavBufferSize);
  EXPECT_EQ(Field(wav, 40), uint32_t(WavBufferSize));
  EXPECT_EQ(Field(wav, 4), uint32_t(wav.size() - 8));
}

// A stream that takes a number of bytes and then fails, as a full disk.
class TFullDisk : public std::streambuf {
 public:
  explicit TFullDisk(std::streamsize room) : Room(room) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    // Returning fewer than n is how a stream buffer reports failure; the ostream then sets its bad
    // bit and throws nothing by default, so the exception has to come from RenderWav.
    const std::streamsize taken = std::min(n, Room);
    Room -= taken;
    return taken;
  }
  int_type overflow(int_type c) override { return Room-- > 0 ? c : traits_type::eof(); }

 private:
  std::streamsize Room;
};

TEST(Wav, WriteErrorNamesTheFile) {
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(30000).File()), 0);
  // The disk fills at the first byte, 56 bytes past the header, and 10 bytes into the second
  // buffer.
  for (const std::streamsize room : {0, 100, 44 + WavBufferSize + 10}) {
    SCOPED_TRACE(room);
    TFullDisk disk(room);
    std::ostream out(&disk);
    EXPECT_THROW_MSG(RenderWav(tape, WavOptions(44100, true), out, "full.wav"), EInOutError,
                     "Error writing the file full.wav");
  }
}

TEST(Wav, FilesThatCannotBeWritten) {
  TempDir dir;
  TTape tape;
  tape.NewTape();
  // The directory "missing" is not created, so opening the file fails before any writing.
  const std::string missing = dir.Path("missing/out.wav");
  EXPECT_THROW_MSG(RenderWavFile(tape, WavOptions(44100, true), missing), EInOutError,
                   "Cannot create file " + missing);
  // /dev/full takes no byte: every write fails as on a full disk.
  if (::access("/dev/full", W_OK) == 0) {
    EXPECT_THROW_MSG(RenderWavFile(tape, WavOptions(44100, true), "/dev/full"), EInOutError,
                     "Error writing the file /dev/full");
  }
  const std::string good = dir.Path("out.wav");
  RenderWavFile(tape, WavOptions(8000, true), good);
  // 8000 samples is even, so no pad byte is added.
  EXPECT_EQ(ReadFile(good).size(), 44u + 8000);
}

}  // namespace
