// Reading one channel of an audio file through libsndfile, in chunks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recording/recording.h"

struct sf_private_tag;

class TAudioFile {
 public:
  // Opens fileName and picks the channel (Auto looks at the start of the
  // recording). Throws ERecordingError with the reason.
  TAudioFile(const std::string& fileName, TChannelChoice channel);
  ~TAudioFile();
  TAudioFile(const TAudioFile&) = delete;
  TAudioFile& operator=(const TAudioFile&) = delete;

  int32_t SampleRate() const { return Rate; }
  int64_t Frames() const { return FrameCount; }
  const std::string& Format() const { return Description; }
  // The next samples of the channel into out (cleared first); false at the
  // end of the file.
  bool Read(std::vector<float>& out);

 private:
  int ChooseChannel();
  size_t ReadFrames();

  std::string Name;
  sf_private_tag* File = nullptr;
  int32_t Rate = 0;
  int Channels = 1;
  int Channel = 0;
  int64_t FrameCount = 0;
  std::string Description;
  std::vector<float> Frames_;
};
