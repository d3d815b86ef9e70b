// Makes a file manager's thumbnail of any bytes read as a TZX and as a TAP
// file: finding the loading screen opens the Data Window on every data block
// (decode records, decryption scripts included), and scaling must stay inside
// both pictures. The last input byte picks the size, so small, odd and
// enlarging sizes are all tried.
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_tape.h"
#include "views/loading_screen.h"

namespace {

void ThumbnailOf(const uint8_t* data, size_t size, const char* extension) {
  TTape tape;
  if (LoadFuzzInput(tape, data, size, extension) >= 16) return;
  TScriptMachine machine;
  const std::optional<TScreenPicture> screen = LoadingScreen(machine, tape);
  if (!screen) return;
  Check(screen->Pixels.size() == size_t(TScreenPicture::Width * TScreenPicture::Height));
  const int fit = size == 0 ? 128 : 1 + data[size - 1] * 4;
  const TPicture picture = FitPicture(*screen, fit);
  Check(picture.Width == fit && picture.Height == std::max(1, fit * 3 / 4));
  Check(picture.Pixels.size() == size_t(picture.Width) * size_t(picture.Height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ThumbnailOf(data, size, ".tzx");
  ThumbnailOf(data, size, ".tap");
  return 0;
}
