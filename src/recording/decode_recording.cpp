// The decoding's driver: picks the reader by the file's first bytes, feeds
// the edge finder and the block finder, and writes each block found into
// the tape as it comes.
#include <algorithm>
#include <fstream>

#include "recording/audio_file.h"
#include "recording/block_finder.h"
#include "recording/recording.h"
#include "recording/sample_decoder.h"
#include "signal/csw.h"

namespace {

// A file shorter than the signature fails the read and so goes to the audio reader.
bool IsCswFile(const std::string& fileName) {
  static constexpr char Signature[] = "Compressed Square Wave";
  char head[sizeof Signature - 1] = {};
  std::ifstream in(fileName, std::ios::binary);
  return in.read(head, sizeof head) && std::equal(head, head + sizeof head, Signature);
}

// Hands each block to the tape and keeps what the report needs of it.
class TCollector {
 public:
  // Holds only a reference, because std::function copies its target: each copy still fills the
  // same result, which must outlive the finder.
  explicit TCollector(TDecodedRecording& result) : Result(result) {}
  void operator()(TFoundBlock&& block) {
    // The tape must take the block before its bytes are emptied below, and the size must be noted
    // before Data goes, as the report has only DataBytes to go by.
    AppendFoundBlock(Result.Tape, block);
    block.DataBytes = int64_t(block.Data.size());
    block.Data = {};
    block.CswData = {};
    Result.Blocks.push_back(std::move(block));
  }

 private:
  TDecodedRecording& Result;
};

void DecodeCsw(const std::string& fileName, const TRecordingOptions& options,
               const TRecordingProgress& progress, TDecodedRecording& result) {
  const TCswRecording csw = ReadCswFile(fileName);
  if (csw.SampleRate == 0) throw ERecordingError("The CSW file " + fileName + " states a sample rate of 0");
  result.Format = "CSW";
  result.SampleRate = int32_t(csw.SampleRate);
  TBlockFinder finder(result.SampleRate, options.CswOnly, TCollector(result));
  // The pulses are all there is here: the first edge is at 0, and no time follows the last pulse.
  finder.Begin(0);
  int64_t done = 0;
  int64_t samples = 0;
  bool cancelled = false;
  CswForEachPulse(csw.Data, csw.Compression, [&](uint32_t pulse) {
    finder.Pulse(pulse);
    samples += pulse;
    // Progress is told once in 65536 pulses. The maximum with 1 avoids dividing by a stated pulse
    // count of 0.
    if (++done % 65536 == 0 && progress && !progress(double(done) / std::max<double>(1, csw.PulseCount)))
      cancelled = true;
    return !cancelled;
  });
  // Thrown only after the walk over the pulses has ended, and before Finish, so blocks still held
  // are not handed on.
  if (cancelled) throw ERecordingCancelled();
  result.Samples = samples;
  finder.Finish(0);
}

void DecodeAudio(const std::string& fileName, const TRecordingOptions& options,
                 const TRecordingProgress& progress, TDecodedRecording& result) {
  TAudioFile audio(fileName, options.Channel);
  result.Format = audio.Format();
  result.SampleRate = audio.SampleRate();
  TSampleDecoder decoder(result.SampleRate, options.CswOnly, TCollector(result));
  std::vector<float> chunk;
  while (audio.Read(chunk)) {
    decoder.Push(chunk.data(), chunk.size());
    // Without a positive frame count the share is told as 0 instead of dividing by it.
    if (progress && !progress(audio.Frames() > 0 ? double(decoder.Position()) / double(audio.Frames()) : 0))
      throw ERecordingCancelled();
  }
  result.Samples = decoder.Position();
  decoder.Finish();
}

}  // namespace

// Goes by the opening words of Reason, so rewording that text where it is made changes this count
// and the report's summary.
int TDecodedRecording::BadBlocks() const {
  int bad = 0;
  for (const TFoundBlock& b : Blocks)
    bad += b.Kind == TFoundKind::Csw && b.Reason.starts_with("read as") ? 1 : 0;
  return bad;
}

TDecodedRecording DecodeRecording(const std::string& fileName, const TRecordingOptions& options,
                                  const TRecordingProgress& progress) {
  TDecodedRecording result;
  result.Tape.NewTape();
  if (IsCswFile(fileName))
    DecodeCsw(fileName, options, progress, result);
  else
    DecodeAudio(fileName, options, progress, result);
  // The answer is ignored: the decoding is complete and can no longer be cancelled.
  if (progress) progress(1);
  return result;
}
