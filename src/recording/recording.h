// Decoding a recording of a cassette (WAV, W64, RF64, AIFF, FLAC through
// libsndfile, or a CSW file) into tape blocks, streaming: samples become
// edges (edge_finder.h), edges pulses, pulses blocks (block_finder.h), and
// each block goes into the tape as soon as it is found. Memory stays flat
// whatever the length of the recording.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording/found_block.h"
#include "tape/tapes.h"

// A recording that cannot be decoded; the message is finished for the user.
class ERecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user cancelled the decoding; it carries no message.
class ERecordingCancelled : public std::runtime_error {
 public:
  ERecordingCancelled() : std::runtime_error("") {}
};

enum class TChannelChoice { Auto, Left, Right };

struct TRecordingOptions {
  // Of a stereo recording; Auto takes the channel with the stronger tape
  // signal, so a dead channel does no harm.
  TChannelChoice Channel = TChannelChoice::Auto;
  // Keeps the whole recording as one CSW recording block.
  bool CswOnly = false;
};

// Told the share of the recording read so far (0..1); false cancels.
using TRecordingProgress = std::function<bool(double fraction)>;

// What the report tells: the recording, then each block as found (the data
// and pulse bytes themselves went into the tape and are not kept here).
struct TDecodedRecording {
  TTape Tape;          // a new tape holding the blocks found
  std::string Format;  // "WAV, 16-bit, 2 channels, left", "CSW"
  int32_t SampleRate = 0;
  int64_t Samples = 0;
  std::vector<TFoundBlock> Blocks;

  // Data blocks whose checksum failed (kept as CSW recording blocks).
  int BadBlocks() const;
};

// Decodes the recording in fileName into a new tape. Throws ERecordingError
// for a file that is no recording that can be read, ECSWError and
// ECswFileError for a bad CSW file, ETapeTooLarge when the blocks outgrow a
// tape, and ERecordingCancelled when progress returns false.
TDecodedRecording DecodeRecording(const std::string& fileName, const TRecordingOptions& options,
                                  const TRecordingProgress& progress = {});

// Appends the block to tape as a Standard speed, Turbo speed or CSW
// recording block (a pause beyond 65 535 ms continues in Pause blocks).
// Throws ETapeTooLarge (the tape unchanged but for blocks already added).
void AppendFoundBlock(TTape& tape, const TFoundBlock& block);
