// The sound device as the tape deck sees it: a looping buffer of 8-bit
// samples whose play position can be read, written in regions behind that
// position, started and stopped. The desktop program and the command-line
// tool choose the SDL implementation (src/app/sound); tests use a double
// whose play position they move by hand.
//
// To be used as follows: Initialise, SetFormat, CreateBuffer once; then for
// every playing: Lock/write/Unlock, SetPlayPosition(0), Play, ... PlayPosition
// and further Lock/Unlock ..., Stop.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

// A device failure, carrying the device's text (shown under "DirectX error").
class ESoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The samples every playing uses: PCM, one channel, 8 bits unsigned.
struct TSoundFormat {
  int32_t SampleRate = 44100;
  int Channels = 1;
  int BitsPerSample = 8;
};

// A locked stretch of the looping buffer: the part from the start position
// to the buffer's end, and the part that wraps round to its start (empty
// when the stretch does not wrap).
struct TLockedRegion {
  std::span<uint8_t> First;
  std::span<uint8_t> Second;
};

class TSoundOutput {
 public:
  virtual ~TSoundOutput() = default;

  // Opens the device. Throws ESoundError with the device's text.
  virtual void Initialise() = 0;
  // Sets the sample format. Throws ESoundError "Cannot set primary buffer
  // format" when the device refuses it.
  virtual void SetFormat(const TSoundFormat& format) = 0;
  // Makes the looping buffer of size bytes, silent. Throws ESoundError
  // "Cannot create sound buffer".
  virtual void CreateBuffer(int32_t size) = 0;
  // Where the device reads next, 0 .. size - 1; it only moves while playing.
  virtual int32_t PlayPosition() const = 0;
  // Moves the play position (not while playing).
  virtual void SetPlayPosition(int32_t position) = 0;
  // Hands out count bytes (0 .. size) from start for writing, as one or two
  // parts; the caller writes only what the device has already played.
  virtual TLockedRegion Lock(int32_t start, int32_t count) = 0;
  // Ends the writing of a region Lock handed out.
  virtual void Unlock(const TLockedRegion& region) = 0;
  // Starts playing the buffer round and round from the play position.
  virtual void Play() = 0;
  // Stops playing; the position stays where it is.
  virtual void Stop() = 0;
};
