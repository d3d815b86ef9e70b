// vemblo-cli dump and screen, run as a user runs them.
#include <gtest/gtest.h>
#include <png.h>

#include "cli/run_cli.h"
#include "script/decode_record.h"
#include "support/tape_builder.h"

namespace {

// Block 1: a screen (flag, 6912 bytes, checksum) whose first pixel byte is
// 0xF0 and whose attributes are black ink on white paper; block 2: a pause.
class CliScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen.assign(6912, 0);
    Screen[0] = 0xF0;
    // The 6144 bytes before this point are pixels, the 768 after it attributes, one for each of
    // the 32 x 24 character cells.
    std::fill(Screen.begin() + 6144, Screen.end(), 0x38);
    TapeBuilder().Standard(1000, XorData(Bytes{0xFF} + Screen)).Pause(1000).Save(File());
  }
  std::string File() const { return Dir.Path("screen.tzx"); }
  std::string Out(const std::string& name) const { return Dir.Path(name); }
  // The picture without flag and checksum, kept so that the tests can compare written files with
  // it.
  Bytes Screen;
  TempDir Dir;
};

// The pixels of a PNG file, decoded by libpng as 8-bit RGB.
Bytes PngPixels(const Bytes& png, uint32_t& width, uint32_t& height) {
  png_image image{};
  // libpng refuses the image unless the version is set before the read begins. A failure here or
  // in the finishing call returns no pixels and leaves width and height as they were.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // Must come after the begin call, which stores the file's own format here, and before
  // PNG_IMAGE_SIZE, which works out the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  Bytes pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return pixels;
}

TEST_F(CliScreen, WritesScrAndPng) {
  CommandResult r = Cli("screen " + ShellQuote(File()) + " 1 " + ShellQuote(Out("a.scr")));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(ReadFile(Out("a.scr")), Screen);

  // The capital extension shows that the output format is chosen without regard to case.
  r = Cli("screen " + ShellQuote(File()) + " 1 " + ShellQuote(Out("a.PNG")));
  ASSERT_EQ(r.Status, 0) << r.Errors;
  const Bytes png = ReadFile(Out("a.PNG"));
  ASSERT_GT(png.size(), 40u);
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  uint32_t width = 0, height = 0;
  const Bytes pixels = PngPixels(png, width, height);
  EXPECT_EQ(width, 256u);
  EXPECT_EQ(height, 192u);
  // Four pixels of black ink, then white paper everywhere.
  Bytes expected(256 * 192 * 3, 191);
  // The first byte, 0xF0, sets the four leftmost pixels, and at three bytes a pixel that makes 12
  // bytes of ink.
  std::fill(expected.begin(), expected.begin() + 12, 0);
  EXPECT_EQ(pixels, expected);

  r = Cli("screen " + ShellQuote(File()) + " 1 " + ShellQuote(Out("b.png")) + " --hide-attributes");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  const Bytes hidden = PngPixels(ReadFile(Out("b.png")), width, height);
  ASSERT_EQ(hidden.size(), 256u * 192 * 3);
  // Bytes 12 to 14 are the fifth pixel, the first one of paper. With the attributes hidden it is
  // grey 159 instead of 191.
  EXPECT_EQ(Bytes(hidden.begin() + 12, hidden.begin() + 15), (Bytes{159, 159, 159}));
}

TEST_F(CliScreen, RawAndBaseSelectTheData) {
  // --raw keeps the flag byte: the picture starts one byte early.
  ASSERT_EQ(Cli("screen " + ShellQuote(File()) + " 1 " + ShellQuote(Out("raw.scr")) + " --raw").Status, 0);
  // The file keeps its 6912 bytes, so the flag at the front pushes the last screen byte out.
  EXPECT_EQ(ReadFile(Out("raw.scr")), Bytes{0xFF} + Bytes(Screen.begin(), Screen.end() - 1));
  // Loaded at 16385: the first screen byte is empty.
  ASSERT_EQ(
      Cli("screen " + ShellQuote(File()) + " 1 " + ShellQuote(Out("base.scr")) + " --base 16385").Status, 0);
  // The screen begins at 16384. Data loaded one address later leaves offset 0 at zero, and its
  // last byte falls beyond the end.
  EXPECT_EQ(ReadFile(Out("base.scr")), Bytes{0} + Bytes(Screen.begin(), Screen.end() - 1));
}

// The folder no/such is not created by the test, so that row reaches the write error with
// arguments that are otherwise valid.
TEST_F(CliScreen, Refusals) {
  const struct {
    std::string Arguments;
    std::string Error;
  } cases[] = {
      {"screen " + ShellQuote(File()) + " 1 " + ShellQuote(Out("a.gif")),
       "vemblo-cli screen: the output file must end in .scr or .png (see --help)\n"},
      {"screen " + ShellQuote(File()) + " 2 " + ShellQuote(Out("a.scr")),
       "vemblo-cli: Block 2 is not a data block\n"},
      {"screen " + ShellQuote(File()) + " 1 " + ShellQuote(Dir.Path("no/such/a.scr")),
       "vemblo-cli: Error writing the file " + Dir.Path("no/such/a.scr") + "\n"},
      {"dump " + ShellQuote(File()) + " 1 --base 65536",
       "vemblo-cli: The number '65536' should be between 0 and 65535\n"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Cli(c.Arguments);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Errors, c.Error);
  }
}

TEST(CliDump, LinesAsTheViewPaintsThem) {
  TempDir dir;
  const std::string file = dir.Path("t.tzx");
  Bytes data = {0xFF};
  // Seventeen bytes, 0x5E to 0x6E, fill one line of 16 and start a second, which tests the padding
  // of a short line.
  for (int i = 0; i < 17; ++i) data.push_back(uint8_t(0x5E + i));
  TapeBuilder().Standard(1000, XorData(data)).Save(file);

  CommandResult r = Cli("--hex dump " + ShellQuote(file) + " 1 --base FFFF");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  // Addresses wrap at 16 bits: FFFF + 10 hex is 1000F, shown as 000F. The 47 spaces after the
  // single byte keep the bar in its column.
  EXPECT_EQ(r.Output,
            "FFFF | 5E 5F 60 61 62 63 64 65  66 67 68 69 6A 6B 6C 6D | \u2191_\u00A3abcdefghijklm\n"
            "000F | 6E" +
                std::string(47, ' ') + "| n\n");

  r = Cli("dump " + ShellQuote(file) + " 1 --raw");
  ASSERT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output.substr(0, 20), "16384 | 255 094 095 ");
  // With --raw the flag and the checksum are dumped too, 19 bytes in all, which still take two
  // lines.
  EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 2);
}

}  // namespace
