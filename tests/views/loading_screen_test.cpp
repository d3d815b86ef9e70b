/*
 * Checks how a loading screen is found on a tape and how a picture is scaled to a given size. The
 * search tests build a tape in memory, load it and ask for the picture, which is absent when no
 * block shows exactly 6912 bytes. The scaling test needs no tape: it draws stripes and compares
 * the corner pixels of the result.
 */
#include "views/loading_screen.h"

#include <gtest/gtest.h>

#include "script/decode_record.h"
#include "support/tape_from_bytes.h"

namespace {

// A screen whose first pixel byte is 0xF0 under the attribute attr.
Bytes ScreenData(uint8_t attr) {
  // 6144 pixel bytes are followed by 768 attributes. The 0xF0 sets only the four leftmost pixels
  // of the top row, so x = 3 is ink and x = 4 is already paper.
  Bytes screen(6912, 0);
  screen[0] = 0xF0;
  std::fill(screen.begin() + 6144, screen.end(), attr);
  return screen;
}

std::optional<TScreenPicture> ScreenOf(const TapeBuilder& builder) {
  TTape tape;
  // A failed load is reported but does not stop the helper, because the ASSERT macros return
  // without a value and cannot be used in a function that returns one.
  EXPECT_EQ(LoadBytes(tape, builder.File()), 0);
  TScriptMachine machine;
  return LoadingScreen(machine, tape);
}

TEST(LoadingScreen, IsTheFirstBlockShowingExactly6912Bytes) {
  // Flash, bright, black paper, white ink: the first phase shows the ink
  // where the pixels are set, in the bright level.
  const Bytes first = XorData(Bytes{0xFF} + ScreenData(0xC7));
  // White paper and black ink, the reverse of the first screen: if this later block were chosen,
  // the pixel at (0, 0) would be black and the one at (4, 0) would not.
  const Bytes second = XorData(Bytes{0xFF} + ScreenData(0x38));
  const std::optional<TScreenPicture> picture = ScreenOf(TapeBuilder()
                                                             .Standard(1000, XorData(Bytes(18, 0)))
                                                             .Standard(1000, XorData(Bytes(6914, 1)))
                                                             .Pause(100)
                                                             .Standard(1000, first)
                                                             .Standard(1000, second));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(picture->At(4, 0), 0u);
  EXPECT_EQ(picture->At(255, 191), 0u);
}

TEST(LoadingScreen, CountsTheBytesTheDataWindowShows) {
  const Bytes screen = ScreenData(0x38);
  // By default a flag and a checksum byte are hidden, so a block must store 6914 bytes to show
  // 6912; one storing 6912 shows 6910. The record with both counts at zero makes 6912 stored bytes
  // fit as they are.
  const struct {
    const char* Name;
    TapeBuilder Tape;
    bool Found;
  } cases[] = {
      {"flag and checksum hidden", TapeBuilder().Standard(1000, XorData(Bytes{0xFF} + screen)), true},
      {"6912 stored bytes lose their flag and checksum", TapeBuilder().Standard(1000, screen), false},
      {"one byte too many", TapeBuilder().Standard(1000, XorData(Bytes{0xFF, 0} + screen)), false},
      {"a record that hides nothing",
       TapeBuilder()
           .Custom("Decode info", DecodeRecord({.FlagCount = 0, .ChecksumSize = 0}))
           .PureData(screen),
       true},
      {"a partial last byte", TapeBuilder().Turbo(XorData(Bytes{0xFF} + screen), 7), false},
      {"no data blocks", TapeBuilder().Pause(100).Text("screen"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ScreenOf(c.Tape).has_value(), c.Found);
  }
}

TEST(FitPicture, KeepsTheShapeAndAveragesThePixelsItCovers) {
  // Columns alternately white and black.
  TScreenPicture stripes;
  for (int y = 0; y < TScreenPicture::Height; ++y)
    for (int x = 0; x < TScreenPicture::Width; x += 2)
      stripes.Pixels[size_t(y * TScreenPicture::Width + x)] = 0xFFFFFF;

  // The average of white and black is 127.5, expected as 0x80. At size 100 the last pixel starts
  // at column 99 * 2.56 = 253.44 and covers columns 253 to 255, of which only 254 is white: 255 /
  // 3 = 0x55. Size 1 would give a height of 0.75, and 1 is expected.
  const struct {
    int Size, Width, Height;
    uint32_t First, Last;
  } cases[] = {
      {256, 256, 192, 0xFFFFFF, 0},        // as it is
      {128, 128, 96, 0x808080, 0x808080},  // two columns per pixel: grey
      {100, 100, 75, 0x808080, 0x555555},  // 2.56 columns per pixel: two, then the last three
      {512, 512, 384, 0xFFFFFF, 0},        // enlarged: the nearest pixel
      {1, 1, 1, 0x808080, 0x808080},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    const TPicture picture = FitPicture(stripes, c.Size);
    EXPECT_EQ(picture.Width, c.Width);
    EXPECT_EQ(picture.Height, c.Height);
    // Stops here on a wrong size, since front and back must not be called on an empty vector.
    ASSERT_EQ(picture.Pixels.size(), size_t(c.Width * c.Height));
    EXPECT_EQ(picture.Pixels.front(), c.First);
    EXPECT_EQ(picture.Pixels.back(), c.Last);
  }
}

}  // namespace
