/*
 * Opens a recording through libsndfile, accepts only mono or stereo at a supported rate, and hands
 * out one channel as float samples. ReadFrames fills the shared buffer Frames_ with interleaved
 * frames, from which both ChooseChannel and Read pick their samples. For an automatic choice in
 * stereo the constructor scores the start of both channels and rewinds, so the first Read still
 * begins at frame 0.
 */
#include "recording/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "recording/edge_finder.h"

namespace {

constexpr size_t ChunkFrames = 65536;
constexpr int32_t MinRate = 8000;
constexpr int32_t MaxRate = 192000;
// Automatic channel choice listens to this much of the start.
constexpr double ChoiceSeconds = 60;

std::string ContainerName(int format) {
  // libsndfile packs container and sample encoding into one number; each mask keeps one of them.
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV: return "WAV";
    case SF_FORMAT_WAVEX: return "WAV (extensible)";
    case SF_FORMAT_W64: return "W64";
    case SF_FORMAT_RF64: return "RF64";
    case SF_FORMAT_AIFF: return "AIFF";
    case SF_FORMAT_FLAC: return "FLAC";
    default: return "audio";
  }
}

std::string SampleName(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return "8-bit";
    case SF_FORMAT_PCM_16: return "16-bit";
    case SF_FORMAT_PCM_24: return "24-bit";
    case SF_FORMAT_PCM_32: return "32-bit";
    case SF_FORMAT_FLOAT: return "32-bit float";
    case SF_FORMAT_DOUBLE: return "64-bit float";
    default: return "encoded";
  }
}

// How much of a channel sounds like tape: pulses as long as a loader's
// that repeat the length of the one before (pilot tones, runs of equal
// bits). Hiss and hum score little, a dead channel nothing.
class TTapeLikeness {
 public:
  // Converts samples to T-states: at 44100 Hz one sample is about 79.4. The edge callback captures
  // this, so the object must stay where it was built.
  explicit TTapeLikeness(int32_t rate)
      : TStatesPerSample(3500000.0 / rate), Finder(rate, [this](double at) { Edge(at); }) {}
  void Push(const float* samples, size_t n) { Finder.Push(samples, n); }
  int64_t Score() const { return Regular; }

 private:
  void Edge(double at) {
    const double pulse = (at - Previous) * TStatesPerSample;
    Previous = at;
    // Edges 27 and then 28 samples apart at 44100 Hz give pulses of about 2143 and 2222; they
    // differ by 79, under the 333 allowed, so the second counts. The first pulse is compared with
    // 0 and cannot count.
    if (pulse > 300 && pulse < 5000 && std::abs(pulse - LastPulse) < 0.15 * pulse) ++Regular;
    LastPulse = pulse;
  }
  double TStatesPerSample;
  TEdgeFinder Finder;
  double Previous = 0, LastPulse = 0;
  int64_t Regular = 0;
};

}  // namespace

TAudioFile::TAudioFile(const std::string& fileName, TChannelChoice channel) : Name(fileName) {
  // libsndfile expects the format field to be zero when a file is opened for reading.
  SF_INFO info{};
  File = sf_open(fileName.c_str(), SFM_READ, &info);
  if (!File)
    throw ERecordingError("Cannot read " + fileName +
                          " as a recording (WAV, W64, RF64, AIFF, FLAC or CSW): " + sf_strerror(nullptr));
  Rate = info.samplerate;
  Channels = info.channels;
  FrameCount = info.frames;
  if (Channels < 1 || Channels > 2) {
    // A constructor that throws gets no destructor call, so the file is closed by hand.
    sf_close(File);
    throw ERecordingError("The recording " + fileName + " has " + std::to_string(Channels) +
                          " channels: only mono and stereo recordings can be read");
  }
  if (Rate < MinRate || Rate > MaxRate) {
    sf_close(File);
    throw ERecordingError("The recording " + fileName + " is sampled at " + std::to_string(Rate) +
                          " Hz: rates from 8000 to 192000 Hz can be read");
  }
  Description = ContainerName(info.format) + ", " + SampleName(info.format) + ", " +
                (Channels == 1 ? std::string("mono") : std::string("stereo"));
  if (Channels == 2) {
    // Mono skips this and keeps channel 0, whatever choice was asked for.
    Channel = channel == TChannelChoice::Left ? 0 : channel == TChannelChoice::Right ? 1 : ChooseChannel();
    Description += Channel == 0 ? ", left channel" : ", right channel";
    if (channel == TChannelChoice::Auto) Description += " (the stronger)";
  }
}

TAudioFile::~TAudioFile() {
  if (File) sf_close(File);
}

size_t TAudioFile::ReadFrames() {
  Frames_.resize(ChunkFrames * size_t(Channels));
  // Counts are in frames, not floats: a full stereo chunk is 65536 frames but 131072 floats. Zero
  // means the end of the file.
  const sf_count_t got = sf_readf_float(File, Frames_.data(), sf_count_t(ChunkFrames));
  if (got < 0) throw ERecordingError("Cannot read the recording " + Name + ": " + sf_strerror(File));
  return size_t(got);
}

// Feeds both channels of the same chunks to two scorers, so they are judged on the same stretch of
// time.
int TAudioFile::ChooseChannel() {
  TTapeLikeness left(Rate), right(Rate);
  std::vector<float> one(ChunkFrames);
  // The limit is tested between whole chunks, so slightly more may be heard: at 44100 Hz it is
  // 2646000 frames, reached after 41 chunks or 2686976 frames.
  const int64_t limit = int64_t(ChoiceSeconds * Rate);
  for (int64_t done = 0; done < limit;) {
    const size_t n = ReadFrames();
    if (n == 0) break;
    for (int c = 0; c < 2; ++c) {
      for (size_t k = 0; k < n; ++k) one[k] = Frames_[2 * k + size_t(c)];
      (c == 0 ? left : right).Push(one.data(), n);
    }
    done += int64_t(n);
  }
  // Without this rewind, Read would start after the stretch used for scoring.
  if (sf_seek(File, 0, SEEK_SET) < 0)
    throw ERecordingError("Cannot read the recording " + Name + ": " + sf_strerror(File));
  // A tie, such as two silent channels, goes to the left.
  return right.Score() > left.Score() ? 1 : 0;
}

bool TAudioFile::Read(std::vector<float>& out) {
  // The last chunk may be short, and out shrinks to match; at the end it is left empty.
  const size_t n = ReadFrames();
  out.resize(n);
  if (Channels == 1)
    std::copy(Frames_.begin(), Frames_.begin() + std::ptrdiff_t(n), out.begin());
  else
    for (size_t k = 0; k < n; ++k) out[k] = Frames_[2 * k + size_t(Channel)];
  return n > 0;
}
