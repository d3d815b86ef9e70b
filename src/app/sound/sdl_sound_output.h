// The sound output over SDL2's audio subsystem. SDL pulls samples through a
// callback on its own thread; the looping buffer lives here and the callback
// copies from it at the play position, which it advances atomically, so the
// deck can read the position and write behind it without a lock.
//
// SDL is loaded when the output is initialised, not when the program starts:
// a program that plays nothing never loads it nor the many libraries it
// brings, and a machine without it fails only at playing, with a message.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "signal/sound_output.h"

struct TSdlFunctions;

class TSdlSoundOutput : public TSoundOutput {
 public:
  TSdlSoundOutput();
  ~TSdlSoundOutput() override;
  TSdlSoundOutput(const TSdlSoundOutput&) = delete;
  TSdlSoundOutput& operator=(const TSdlSoundOutput&) = delete;

  void Initialise() override;
  void SetFormat(const TSoundFormat& format) override;
  void CreateBuffer(int32_t size) override;
  int32_t PlayPosition() const override;
  void SetPlayPosition(int32_t position) override;
  TLockedRegion Lock(int32_t start, int32_t count) override;
  void Unlock(const TLockedRegion& region) override;
  void Play() override;
  void Stop() override;

 private:
  static void Callback(void* self, uint8_t* stream, int length);
  void Fill(uint8_t* stream, int length);

  std::unique_ptr<TSdlFunctions> Sdl;  // null until Initialise
  uint32_t Device = 0;                 // 0: not open
  uint8_t Silence = 128;
  std::unique_ptr<uint8_t[]> Buffer;
  int32_t Size = 0;
  std::atomic<int32_t> Position{0};
  std::atomic<bool> Playing{false};
  // Bumped by every Unlock: the callback's read of it orders the samples
  // written before it ahead of the callback's copying.
  std::atomic<uint32_t> Writes{0};
};
