/*
 * Plays a looping byte buffer through SDL2, whose functions are looked up by name in a library
 * opened at run time. The calls build on one another: Initialise loads SDL and starts its audio
 * subsystem, SetFormat opens a device, CreateBuffer allocates the loop, and Play lets SDL call
 * Fill, which copies from the loop and moves Position on. New samples are written straight into
 * the same memory between Lock and Unlock. Position, Playing and Writes are atomics shared with
 * SDL's audio thread.
 */
#include "sound/sdl_sound_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>

// The few SDL functions the output calls, looked up in the library loaded at
// run time.
struct TSdlFunctions {
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_LockAudioDevice) LockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
};

namespace {

// Samples per callback: about 12 ms at 44 100 Hz, small against the half
// second between the deck's refills.
constexpr Uint16 CallbackSamples = 512;

// The shared library of SDL2's run-time package.
constexpr const char* SdlLibrary = "libSDL2-2.0.so.0";

template <typename F>
void Find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (function == nullptr) throw ESoundError(std::string("Cannot find ") + name + " in " + SdlLibrary);
}

// The library stays loaded once loaded: SDL keeps threads and handlers of
// its own that may outlive one output.
std::unique_ptr<TSdlFunctions> LoadSdl() {
  // RTLD_NOW resolves the library's functions here, so an unresolved one fails in this call and
  // not in the middle of playing.
  void* library = dlopen(SdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw ESoundError(std::string("Cannot load the sound library: ") + dlerror());
  auto sdl = std::make_unique<TSdlFunctions>();
  Find(library, "SDL_InitSubSystem", sdl->InitSubSystem);
  Find(library, "SDL_QuitSubSystem", sdl->QuitSubSystem);
  Find(library, "SDL_GetError", sdl->GetError);
  Find(library, "SDL_OpenAudioDevice", sdl->OpenAudioDevice);
  Find(library, "SDL_CloseAudioDevice", sdl->CloseAudioDevice);
  Find(library, "SDL_LockAudioDevice", sdl->LockAudioDevice);
  Find(library, "SDL_UnlockAudioDevice", sdl->UnlockAudioDevice);
  Find(library, "SDL_PauseAudioDevice", sdl->PauseAudioDevice);
  return sdl;
}

}  // namespace

TSdlSoundOutput::TSdlSoundOutput() = default;

TSdlSoundOutput::~TSdlSoundOutput() {
  if (!Sdl) return;
  // Closing the device ends the callbacks before Buffer, a member, is freed after this body.
  if (Device != 0) Sdl->CloseAudioDevice(Device);
  Sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

void TSdlSoundOutput::Initialise() {
  if (Sdl) return;
  std::unique_ptr<TSdlFunctions> sdl = LoadSdl();
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) throw ESoundError(sdl->GetError());
  // Stored after the subsystem has started, so a failed attempt leaves Sdl null: the destructor
  // then has nothing to quit, and Initialise can be called again.
  Sdl = std::move(sdl);
}

void TSdlSoundOutput::SetFormat(const TSoundFormat& format) {
  if (!Sdl) throw ESoundError("Cannot set primary buffer format");
  if (Device != 0) {
    Sdl->CloseAudioDevice(Device);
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
  Device = Sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (Device == 0) throw ESoundError("Cannot set primary buffer format");
  // The byte that means no sound in this format: 128 for unsigned 8-bit samples, 0 for signed
  // 16-bit ones.
  Silence = have.silence;
}

void TSdlSoundOutput::CreateBuffer(int32_t size) {
  if (Device == 0 || size <= 0) throw ESoundError("Cannot create sound buffer");
  // SDL does not run the callback while the device is locked, so Fill cannot meet a new Buffer
  // with the old Size.
  Sdl->LockAudioDevice(Device);
  Buffer = std::make_unique<uint8_t[]>(size_t(size));
  std::memset(Buffer.get(), Silence, size_t(size));
  Size = size;
  Position.store(0);
  Sdl->UnlockAudioDevice(Device);
}

int32_t TSdlSoundOutput::PlayPosition() const { return Position.load(std::memory_order_acquire); }

void TSdlSoundOutput::SetPlayPosition(int32_t position) {
  Position.store(Size > 0 ? position % Size : 0, std::memory_order_release);
}

TLockedRegion TSdlSoundOutput::Lock(int32_t start, int32_t count) {
  if (Size <= 0) return {};
  start = std::clamp(start, 0, Size - 1);
  count = std::clamp(count, 0, Size);
  // The region may run over the end of the loop: with Size 1000, start 900 and count 300 the first
  // part is the last 100 bytes and the second the 200 bytes from the beginning.
  const int32_t first = std::min(count, Size - start);
  return {{Buffer.get() + start, size_t(first)}, {Buffer.get(), size_t(count - first)}};
}

void TSdlSoundOutput::Unlock(const TLockedRegion&) { Writes.fetch_add(1, std::memory_order_release); }

void TSdlSoundOutput::Play() {
  if (Device == 0) return;
  Playing.store(true);
  Sdl->PauseAudioDevice(Device, 0);
}

void TSdlSoundOutput::Stop() {
  if (Device == 0) return;
  Playing.store(false);
  Sdl->PauseAudioDevice(Device, 1);
}

void TSdlSoundOutput::Callback(void* self, uint8_t* stream, int length) {
  static_cast<TSdlSoundOutput*>(self)->Fill(stream, length);
}

void TSdlSoundOutput::Fill(uint8_t* stream, int length) {
  Writes.load(std::memory_order_acquire);
  // SDL expects the callback to fill the whole stream, so silence is written when there is nothing
  // to play.
  if (!Playing.load() || Size <= 0) {
    std::memset(stream, Silence, size_t(length));
    return;
  }
  int32_t position = Position.load(std::memory_order_relaxed);
  while (length > 0) {
    // A run stops at the end of the loop: 300 bytes from position 900 of 1000 are copied as 100
    // and 200, leaving position 200.
    const int run = std::min(length, Size - position);
    std::memcpy(stream, Buffer.get() + position, size_t(run));
    stream += run;
    length -= run;
    position = (position + run) % Size;
  }
  Position.store(position, std::memory_order_release);
}
