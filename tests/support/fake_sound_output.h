// A sound output for tests: the looping buffer is plain memory and the play
// position moves only when the test calls Advance, which also records every
// sample "played" in that time, in order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "signal/sound_output.h"

class TFakeSoundOutput : public TSoundOutput {
 public:
  // The operation that fails with that text: "init", "format" or "buffer".
  std::string FailAt;
  std::string FailText = "No sound device";
  bool Playing = false;
  int PlayCount = 0;
  int StopCount = 0;
  int LockCount = 0;  // Lock calls not yet matched by Unlock
  int Wraps = 0;      // regions handed out in two parts
  std::vector<uint8_t> Buffer;
  std::vector<uint8_t> Played;  // every sample the device read, in order

  void Initialise() override { Fail("init"); }
  void SetFormat(const TSoundFormat& format) override {
    Fail("format");
    Format = format;
  }
  void CreateBuffer(int32_t size) override {
    Fail("buffer");
    Buffer.assign(size_t(size), 128);
  }
  int32_t PlayPosition() const override { return Position; }
  void SetPlayPosition(int32_t position) override { Position = position; }
  TLockedRegion Lock(int32_t start, int32_t count) override {
    ++LockCount;
    const int32_t size = int32_t(Buffer.size());
    const int32_t first = std::min(count, size - start);
    if (count > first) ++Wraps;
    return {{Buffer.data() + start, size_t(first)}, {Buffer.data(), size_t(count - first)}};
  }
  void Unlock(const TLockedRegion&) override { --LockCount; }
  void Play() override {
    Playing = true;
    ++PlayCount;
  }
  void Stop() override {
    Playing = false;
    ++StopCount;
  }

  // The device plays count samples (nothing while stopped).
  void Advance(int32_t count) {
    if (!Playing || Buffer.empty()) return;
    for (int32_t k = 0; k < count; ++k) {
      Played.push_back(Buffer[size_t(Position)]);
      Position = (Position + 1) % int32_t(Buffer.size());
    }
  }

  TSoundFormat Format;

 private:
  void Fail(const std::string& step) const {
    if (FailAt == step) throw ESoundError(FailText);
  }
  int32_t Position = 0;
};
