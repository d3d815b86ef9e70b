#include "views/loading_screen.h"

#include <algorithm>

#include "script/decode_info.h"
#include "script/interpreter.h"
#include "views/view_data.h"

namespace {

constexpr int32_t ScreenBytes = 6912;
// Decryption polls of the whole search (one per 2^20 instructions): a few
// million instructions decrypt any real loader's screen, and a tape of many
// scripts that never end still costs well under a second.
constexpr uint64_t DecryptionPolls = 8;

}  // namespace

std::optional<TScreenPicture> LoadingScreen(TScriptMachine& machine, const TTape& tape) {
  uint64_t polls = 0;
  const TStopPoll stop = [&polls] { return ++polls > DecryptionPolls; };
  for (int block = 1; block <= tape.LastBlock; ++block) {
    if (!IsDecodableBlock(tape.BlockId(block))) continue;
    // A block too short for a screen cannot show one unless a script
    // decrypts it into more bytes.
    if (tape.LocateData(block).StoredBytes() < ScreenBytes &&
        ResolveDecodeSettings(tape, block).DecryptScript.empty())
      continue;
    TDataW window;
    window.StopPoll = stop;
    window.Machine = &machine;
    TViewDataOptions options;
    options.View = dvScreen;
    try {
      OpenDataOf(window, tape, block, options);
    } catch (const std::exception&) {
      continue;  // a Generalized data block without data shows nothing
    }
    if (window.VisibleLength == ScreenBytes && window.VisibleLastBits == 8) {
      window.RefreshView();
      return window.ScreenBitmap;
    }
  }
  return std::nullopt;
}

TPicture FitPicture(const TScreenPicture& screen, int size) {
  constexpr int W = TScreenPicture::Width, H = TScreenPicture::Height;
  TPicture picture;
  picture.Width = size;
  picture.Height = std::max(1, size * H / W);
  picture.Pixels.resize(size_t(picture.Width) * size_t(picture.Height));
  // Source columns [x0, x1) of each target column, never empty.
  const auto span = [](int target, int targetSize, int sourceSize) {
    const int first = target * sourceSize / targetSize;
    return std::pair{first, std::max(first + 1, (target + 1) * sourceSize / targetSize)};
  };
  for (int y = 0; y < picture.Height; ++y) {
    const auto [y0, y1] = span(y, picture.Height, H);
    for (int x = 0; x < picture.Width; ++x) {
      const auto [x0, x1] = span(x, picture.Width, W);
      uint32_t red = 0, green = 0, blue = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint32_t pixel = screen.At(sx, sy);
          red += pixel >> 16 & 0xFF;
          green += pixel >> 8 & 0xFF;
          blue += pixel & 0xFF;
        }
      }
      const uint32_t count = uint32_t((y1 - y0) * (x1 - x0));
      // Rounded to the nearest level, so that a plain area keeps its colour.
      const auto mean = [count](uint32_t sum) { return (sum + count / 2) / count; };
      picture.Pixels[size_t(y) * size_t(picture.Width) + size_t(x)] =
          mean(red) << 16 | mean(green) << 8 | mean(blue);
    }
  }
  return picture;
}
