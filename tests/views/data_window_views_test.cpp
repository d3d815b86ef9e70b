// The screen, system variables and header views of the Data Window model,
// its file actions and the radix switch.
#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"
#include "tape/auxproc.h"
#include "tape/errors.h"
#include "tape/settings.h"
#include "views/data_window.h"
#include "views/data_window_support.h"

namespace {

// Packs the colour as 0xRRGGBB. Each argument must stay within 0 to 255, because a larger one
// would spill into the channel above it.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

// A screen whose first pixel byte is 0xF0 and whose first cell has attribute a.
Bytes Screen(uint8_t firstAttribute, uint8_t otherAttributes = 0x38) {
  // 6912 bytes are 6144 pixel bytes followed by 768 attributes, one for each cell of 32 columns by
  // 24 rows. In the first cell 0xF0 sets pixels 0 to 3 to ink and leaves 4 to 7 as paper, so x = 0
  // samples the ink and x = 4 the paper. Every other pixel is paper.
  Bytes screen(6912, 0);
  screen[0] = 0xF0;
  std::fill(screen.begin() + 6144, screen.end(), otherAttributes);
  screen[6144] = firstAttribute;
  return screen;
}

TEST(DataWindowScreen, ColoursAndHiddenAttributes) {
  TDataW window;
  Open(window, Screen(0x38), {.View = dvScreen});
  // Attribute 0x38 is paper 7 and ink 0 without bright, so ink is black and paper is grey at level
  // 191.
  EXPECT_EQ(window.ScreenBitmap.At(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(window.ScreenBitmap.At(4, 0), Rgb(191, 191, 191));
  EXPECT_EQ(window.ScreenBitmap.At(255, 191), Rgb(191, 191, 191));
  EXPECT_FALSE(window.FlashTimerOn);

  window.OptionClick(0, true);  // "Hide attributes"
  // Hidden attributes draw paper at 159 instead of 191, which lets the test tell this mode from a
  // real white-paper attribute.
  EXPECT_EQ(window.ScreenBitmap.At(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(window.ScreenBitmap.At(4, 0), Rgb(159, 159, 159));

  // Bright cyan paper, bright yellow ink.
  TDataW bright;
  // Shifts bind tighter than |, so the attribute is 0x40 | 0x28 | 0x06 = 0x6E. Bright raises the
  // channels in use from 191 to 255.
  Open(bright, Screen(0x40 | 5 << 3 | 6), {.View = dvScreen});
  EXPECT_EQ(bright.ScreenBitmap.At(0, 0), Rgb(255, 255, 0));
  EXPECT_EQ(bright.ScreenBitmap.At(7, 0), Rgb(0, 255, 255));
}

TEST(DataWindowScreen, FlashPhases) {
  TDataW window;
  Open(window, Screen(0xC1), {.View = dvScreen});  // flash, bright, ink blue, paper black
  // One cell with bit 7 set is enough to need the timer; the other 767 cells here have attribute
  // 0x38.
  EXPECT_TRUE(window.FlashTimerOn);
  EXPECT_EQ(window.ShownPicture().At(0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(window.ShownPicture().At(4, 0), Rgb(0, 0, 0));
  // A tick swaps ink and paper in flashing cells only: x = 0 goes from blue to black and x = 4
  // from black to blue. A second tick restores the first phase.
  window.FlashTick();
  EXPECT_EQ(window.ShownPicture().At(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(window.ShownPicture().At(4, 0), Rgb(0, 0, 255));
  EXPECT_EQ(window.ShownPicture().At(8, 0), Rgb(191, 191, 191));  // a cell that does not flash
  window.FlashTick();
  EXPECT_EQ(window.ShownPicture().At(0, 0), Rgb(0, 0, 255));
  // The dump has nothing to flash, so leaving the screen view must stop the timer.
  window.ViewChange(dvDump);
  EXPECT_FALSE(window.FlashTimerOn);
}

TEST(DataWindowScreen, PixelLineOrderReversalAndScr) {
  // Memory row 1 is pixel line 8; the attribute of its first cell is the
  // second attribute row.
  Bytes screen(6912, 0);
  screen[32] = 0x80;
  screen[6144 + 32] = 0x02;  // red ink
  TDataW window;
  Open(window, screen, {.View = dvScreen});
  EXPECT_EQ(window.ScreenBitmap.At(0, 8), Rgb(191, 0, 0));
  EXPECT_EQ(window.ScreenBitmap.At(0, 1), Rgb(0, 0, 0));

  // Loaded downwards from 23295: the reversed bytes show the same picture.
  TDataW reversed;
  // 23295 is 16384 + 6911, the last address of the screen. The first byte of reversed data goes
  // there and the later ones below it.
  Open(reversed, Bytes(screen.rbegin(), screen.rend()),
       {.BaseAddress = 23295, .Reverse = true, .View = dvScreen});
  EXPECT_EQ(reversed.ScreenBitmap.Pixels, window.ScreenBitmap.Pixels);
  // ScrBytes gives the bytes in ascending address order, whichever way the block was loaded.
  EXPECT_EQ(reversed.ScrBytes(), screen);

  TDataW shortScreen;
  Open(shortScreen, Bytes(6000, 0x55), {.View = dvScreen});
  const Bytes scr = shortScreen.ScrBytes();
  // This has to be an ASSERT, because the iterators at offset 6000 below are valid only if the
  // result is long enough.
  ASSERT_EQ(scr.size(), 6912u);
  EXPECT_EQ(std::count(scr.begin(), scr.begin() + 6000, 0x55), 6000);
  EXPECT_EQ(std::count(scr.begin() + 6000, scr.end(), 0), 912);
}

TEST(DataWindowSystemVariables, Lines) {
  Bytes memory(200, 0);
  // Offsets into the block are the variable's address minus the base address: 23672 - 23552 = 120.
  const int frames = 23672 - 23552;
  memory[frames] = 1;
  memory[frames + 1] = 2;
  memory[frames + 2] = 3;
  memory[23698 - 23552] = 7;  // MEMBOT
  TDataW window;
  window.ShowHex = false;
  Open(window, memory, {.BaseAddress = 23552, .View = dvSystemVariables});
  const std::vector<std::string>& lines = window.TextLines;
  // The count includes continuation lines, since a variable with many bytes takes several lines.
  // The indexing below relies on it.
  ASSERT_EQ(lines.size(), 103u);
  EXPECT_EQ(lines[0], "23552 KSTATE 000");
  EXPECT_EQ(lines[1], "             000");
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find("FRAMES") != std::string::npos; });
  ASSERT_NE(at, lines.end());
  // FRAMES is a three-byte number with the low byte first, so 1, 2, 3 reads as 197121.
  EXPECT_EQ(*at, "23672 FRAMES " + std::to_string(1 + 2 * 256 + 3 * 65536));
  // Five address digits and a blank come before the name, so the name starts at column 6 and is
  // padded to six characters.
  EXPECT_EQ(at[1].substr(6, 6), "UDG   ");
  const auto membot = std::find_if(
      lines.begin(), lines.end(), [](const std::string& l) { return l.find("MEMBOT") != std::string::npos; });
  EXPECT_EQ(*membot, "23698 MEMBOT 007,000,000,000,000");
  // MEMBOT takes 30 bytes, five to a line: the named line and five continuation lines with 13
  // blanks in place of address and name.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(membot[i], "             000,000,000,000,000");
  EXPECT_EQ(lines.back(), "23732 P-RAMT 00000");

  window.ShowHex = true;
  window.RefreshView();
  // Hexadecimal addresses have four digits instead of five, so the indent of a continuation line
  // shrinks from 13 blanks to 12.
  EXPECT_EQ(window.TextLines[1], "            00");
  EXPECT_EQ(window.TextLines.back(), "5CB4 P-RAMT 0000");
}

// Builds a flag byte, the type at 1, a ten-character name at 2 to 11, three words from 12 on and
// the checksum at 18, which stays 0. Byte 15 is the array name for type 1, and the high byte of
// the start line for type 0.
Bytes HeaderBytes(uint8_t type, uint8_t byte15) {
  Bytes header(19, 0);
  header[1] = type;
  for (int i = 2; i < 12; ++i) header[size_t(i)] = 'N';
  header[15] = byte15;
  return header;
}

TEST(DataWindowHeader, ArrayNameAndCommit) {
  TDataW window;
  window.EditingUnlocked = true;
  Open(window, HeaderBytes(1, 0x81), {.View = dvHeader});
  EXPECT_FALSE(window.UpperPanel.Visible);
  EXPECT_TRUE(window.HeaderPanel.Visible);
  // The low five bits of 0x81 are 1, the first letter, and the bits above them aren't part of the
  // name.
  EXPECT_EQ(window.ThirdEdit.Text, "a");
  EXPECT_EQ(window.ThirdLabel.Text, "Array name");
  EXPECT_FALSE(window.HeaderStartEdit.Visible);
  EXPECT_FALSE(window.CommitButton.Enabled);

  window.ThirdEdit.Text = "Z";
  window.HeaderFieldChanged();
  EXPECT_TRUE(window.CommitButton.Enabled && window.RevertButton.Enabled);
  EXPECT_EQ(window.HeaderCommit(), std::nullopt);
  // 'Z' is letter 26, 0x1A, and the upper bits 0x80 are kept: 0x9A. Upper case is accepted
  // although the field shows lower case.
  EXPECT_EQ(window.RawData[15], 0x9A);
  uint8_t sum = 0;
  // The checksum is the XOR of bytes 1 to 17. The flag byte is 0 here, so leaving it out doesn't
  // change the sum.
  for (int i = 1; i < 18; ++i) sum ^= window.RawData[size_t(i)];
  EXPECT_EQ(window.RawData[18], sum);
  EXPECT_FALSE(window.CommitButton.Enabled);
  EXPECT_TRUE(window.OkButton.Enabled);

  window.ThirdEdit.Text = "ab";
  const TDataMessage message{"The array name must be between 'a' and 'z'", "Input error"};
  EXPECT_EQ(window.HeaderCommit(), message);
  // A refused commit leaves the byte of the previous one in place.
  EXPECT_EQ(window.RawData[15], 0x9A);
}

TEST(DataWindowHeader, ProgramAndBytes) {
  TDataW window;
  window.ShowHex = false;
  Open(window, HeaderBytes(0, 0x80), {.View = dvHeader});
  EXPECT_EQ(window.HeaderStartEdit.Text, "");  // no autostart line
  EXPECT_EQ(window.ThirdLabel.Text, "Program length");
  window.NameEdit.Text = "hello";
  window.HeaderStartEdit.Text = "";
  window.ThirdEdit.Text = "300";
  window.HeaderLengthEdit.Text = "400";
  EXPECT_EQ(window.HeaderCommit(), std::nullopt);
  // An empty start field is written as 32768, the same value that Open showed as empty.
  EXPECT_EQ(GetU16(&window.RawData[14]), 32768);
  EXPECT_EQ(GetU16(&window.RawData[16]), 300);
  EXPECT_EQ(GetU16(&window.RawData[12]), 400);
  EXPECT_EQ(std::string(window.RawData.begin() + 2, window.RawData.begin() + 12), "hello     ");

  window.HeaderTypeChange(3);
  EXPECT_FALSE(window.ThirdEdit.Visible);
  EXPECT_TRUE(window.HeaderStartEdit.Visible);
  window.HeaderStartEdit.Text = "70000";
  // A number out of range is thrown, not returned as a message, and the type byte is still 0
  // afterwards although the list had been changed to 3.
  EXPECT_THROW_MSG(window.HeaderCommit(), EConvertError, "The number '70000' should be between 0 and 65535");
  EXPECT_EQ(window.RawData[1], 0);
  // Revert fills the fields from the raw data again, so the name comes back padded to ten
  // characters.
  window.HeaderRevert();
  EXPECT_EQ(window.TypeList.ItemIndex, 0);
  EXPECT_EQ(window.NameEdit.Text, "hello     ");
}

TEST(DataWindowFiles, AppendAndSave) {
  TempDir dir;
  const std::string small = dir.Path("small.bin"), big = dir.Path("big.bin");
  WriteFile(small, {1, 2, 3});
  // One byte more than 512 KiB (524288).
  WriteFile(big, Bytes(524289));
  TDataW window;
  Open(window, {0xFF, 0xE0}, {.FlagCount = 1, .LastBits = 3});
  const TDataMessage tooBig{"File too big", "Load error"};
  EXPECT_EQ(window.AppendFile(big), tooBig);
  const TDataMessage missing{"Cannot read file " + dir.Path("none"), "Load error"};
  EXPECT_EQ(window.AppendFile(dir.Path("none")), missing);
  // Neither refused file may change the data.
  EXPECT_EQ(window.RawLength, 2);
  EXPECT_EQ(window.AppendFile(small), std::nullopt);
  EXPECT_EQ(window.RawData, (Bytes{0xFF, 0xE0, 1, 2, 3}));
  // The old last byte used only 3 bits. It's now inside the block, so the count describes the new
  // last byte, which is whole.
  EXPECT_EQ(window.RawLastBits, 8);

  // "Save to file" writes what the views show: here without the flag byte.
  EXPECT_EQ(window.SaveToFile(dir.Path("out.bin")), std::nullopt);
  EXPECT_EQ(ReadFile(dir.Path("out.bin")), (Bytes{0xE0, 1, 2, 3}));
  const TDataMessage failed{"Error writing the file " + dir.Path(""), "Save error"};
  EXPECT_EQ(window.SaveToFile(dir.Path("")), failed);
  EXPECT_EQ(window.SaveToScr(dir.Path("out.scr")), std::nullopt);
  // The four visible bytes are filled up to a full screen.
  EXPECT_EQ(ReadFile(dir.Path("out.scr")).size(), 6912u);
}

TEST(DataWindowRadix, SwitchRedrawsTheDump) {
  TDataW window;
  window.ShowHex = true;
  Open(window, {0xAB, 0xCD});
  // The key replaces the first hexadecimal digit, so 0xAB becomes 0x1B, and the cursor moves to
  // the second digit. That is why the decimal dump below starts with 027.
  window.DumpKeyPress('1');
  EXPECT_EQ(window.EditPos, 2);
  window.NumPatternKey('F');
  window.NumPatternKey('F');
  window.RadixClick();
  EXPECT_FALSE(window.ShowHex);
  EXPECT_EQ(window.StatusPanel.Text, "Dec");
  // The digit position goes back to the first, as the digits of a byte don't correspond between
  // the two radices.
  EXPECT_EQ(window.EditPos, 1);
  EXPECT_EQ(window.AddrWidth, 5);
  EXPECT_EQ(window.NumPatternEdit.Text, "255 ");
  EXPECT_EQ(window.BaseAddressEdit.Text, "16384");
  EXPECT_EQ(window.DumpLine(0).Text.substr(0, 15), "16384 | 027 205");
  window.RadixClick();
  EXPECT_EQ(window.StatusPanel.Text, "Hex");
}

}  // namespace
