// The screen view: the display file from address 16384 painted into the two
// pictures (normal and flash phase), and the bytes of "Save to SCR".
#include "views/data_window.h"

namespace {

constexpr int BitmapBytes = 6144;
constexpr uint32_t HiddenPaper = 0x9F9F9F;  // (159, 159, 159)
constexpr uint32_t Black = 0;

// Palette index bright * 8 + colour: bit 0 blue, bit 1 red, bit 2 green;
// each component present is 191, or 255 when bright.
uint32_t PaletteColour(int index) {
  const uint32_t level = index & 8 ? 255 : 191;
  uint32_t rgb = 0;
  if (index & 2) rgb |= level << 16;
  if (index & 4) rgb |= level << 8;
  if (index & 1) rgb |= level;
  return rgb;
}

}  // namespace

int32_t TDataW::ScreenStart() const {
  int32_t s;
  if (Reversed()) {
    s = VisibleLength - 1 - BaseAddress + 16384;
    if (BaseAddress < 16384) s -= 65536;
  } else {
    s = 16384 - BaseAddress;
    if (s < -6911) s += 65536;
  }
  return s;
}

void TDataW::RefreshScreen() {
  const bool hideAttributes = OptionBox[0].Checked;
  int64_t s = ScreenStart();
  int64_t k = s + BitmapBytes;
  bool anyFlash = false;
  for (int j = 0; j < TScreenPicture::Height; ++j) {
    const int y = (j & 0xC0) + 8 * (j & 7) + ((j / 8) & 7);
    for (int cell = 0; cell < 32; ++cell, ++s, ++k) {
      uint32_t paper = HiddenPaper, ink = Black;
      bool flash = false;
      if (!hideAttributes && k >= 0 && k < VisibleLength) {
        const uint8_t a = VisibleData[size_t(k)];
        paper = PaletteColour((a / 8) % 16);
        ink = PaletteColour(8 * ((a >> 6) & 1) + a % 8);
        flash = a & 0x80;
      }
      anyFlash = anyFlash || flash;
      const uint8_t pixels = s >= 0 && s < VisibleLength ? VisibleData[size_t(s)] : 0;
      uint32_t* normal = &ScreenBitmap.Pixels[size_t(y) * TScreenPicture::Width + size_t(cell) * 8];
      uint32_t* flashing = &FlashBitmap.Pixels[size_t(y) * TScreenPicture::Width + size_t(cell) * 8];
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = pixels & (0x80 >> bit);
        normal[bit] = set ? ink : paper;
        flashing[bit] = flash ? (set ? paper : ink) : normal[bit];
      }
    }
    // The next pixel line of the same character rows uses the same attributes.
    if ((j + 1) % 8 == 0 && (j + 1) % 64 != 0) k -= 256;
  }
  FlashPhase = 0;
  FlashTimerOn = anyFlash;
  CameFromDump = false;
}

void TDataW::FlashTick() { FlashPhase = FlashPhase == 0 ? 1 : 0; }

const TScreenPicture& TDataW::ShownPicture() const { return FlashPhase == 1 ? FlashBitmap : ScreenBitmap; }

std::vector<uint8_t> TDataW::ScrBytes() const {
  std::vector<uint8_t> scr(ScrFileSize, 0);
  const int64_t s = ScreenStart();
  for (int64_t i = 0; i < ScrFileSize; ++i)
    if (s + i >= 0 && s + i < VisibleLength) scr[size_t(i)] = VisibleData[size_t(s + i)];
  return scr;
}
