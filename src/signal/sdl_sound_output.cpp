/*
 * Plays sound from a ring buffer that the owner fills while SDL's audio thread drains it through
 * Fill. Initialise comes first, then SetFormat to open the device, CreateBuffer to make the ring,
 * and Play. Lock and Unlock hold no mutex: the caller must write clear of the play position, which
 * Fill moves on.
 */
#include "signal/sdl_sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Samples per callback: about 12 ms at 44 100 Hz, small against the half
// second between the deck's refills.
constexpr Uint16 CallbackSamples = 512;

}  // namespace

TSdlSoundOutput::~TSdlSoundOutput() {
  // Closing the device ends the callbacks before Buffer is destroyed.
  if (Device != 0) SDL_CloseAudioDevice(Device);
  if (Initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TSdlSoundOutput::Initialise() {
  if (Initialised) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw ESoundError(SDL_GetError());
  Initialised = true;
}

void TSdlSoundOutput::SetFormat(const TSoundFormat& format) {
  // A newly opened device is paused until Play is called.
  if (Device != 0) {
    SDL_CloseAudioDevice(Device);
    Device = 0;
  }
  SDL_AudioSpec want{};
  want.freq = format.SampleRate;
  want.format = format.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  want.channels = Uint8(format.Channels);
  want.samples = CallbackSamples;
  want.callback = &TSdlSoundOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes, so the
  // buffer always holds our own format.
  Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (Device == 0) throw ESoundError("Cannot set primary buffer format");
  Silence = have.silence;
}

void TSdlSoundOutput::CreateBuffer(int32_t size) {
  if (Device == 0 || size <= 0) throw ESoundError("Cannot create sound buffer");
  // Keeps Fill out while the old buffer is freed and Size changes.
  SDL_LockAudioDevice(Device);
  Buffer = std::make_unique<uint8_t[]>(size_t(size));
  std::memset(Buffer.get(), Silence, size_t(size));
  Size = size;
  Position.store(0);
  SDL_UnlockAudioDevice(Device);
}

int32_t TSdlSoundOutput::PlayPosition() const { return Position.load(std::memory_order_acquire); }

void TSdlSoundOutput::SetPlayPosition(int32_t position) {
  Position.store(Size > 0 ? position % Size : 0, std::memory_order_release);
}

TLockedRegion TSdlSoundOutput::Lock(int32_t start, int32_t count) {
  if (Size <= 0) return {};
  start = std::clamp(start, 0, Size - 1);
  count = std::clamp(count, 0, Size);
  // A region past the end wraps: with Size 1000, start 900 and count 300 give 100 bytes at 900 and
  // 200 at the front.
  const int32_t first = std::min(count, Size - start);
  return {{Buffer.get() + start, size_t(first)}, {Buffer.get(), size_t(count - first)}};
}

void TSdlSoundOutput::Unlock(const TLockedRegion&) { Writes.fetch_add(1, std::memory_order_release); }

void TSdlSoundOutput::Play() {
  if (Device == 0) return;
  Playing.store(true);
  SDL_PauseAudioDevice(Device, 0);
}

void TSdlSoundOutput::Stop() {
  if (Device == 0) return;
  Playing.store(false);
  SDL_PauseAudioDevice(Device, 1);
}

void TSdlSoundOutput::Callback(void* self, uint8_t* stream, int length) {
  static_cast<TSdlSoundOutput*>(self)->Fill(stream, length);
}

void TSdlSoundOutput::Fill(uint8_t* stream, int length) {
  // The value is not needed: the acquire pairs with the release in Unlock, so bytes written before
  // a counted Unlock are visible here.
  Writes.load(std::memory_order_acquire);
  if (!Playing.load() || Size <= 0) {
    std::memset(stream, Silence, size_t(length));
    return;
  }
  int32_t position = Position.load(std::memory_order_relaxed);
  while (length > 0) {
    const int run = std::min(length, Size - position);
    std::memcpy(stream, Buffer.get() + position, size_t(run));
    stream += run;
    length -= run;
    position = (position + run) % Size;
  }
  // Stored once per callback, so PlayPosition advances in steps of a whole callback.
  Position.store(position, std::memory_order_release);
}
