// vemblo-cli thumbnail, run as a file manager's thumbnailer runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

// The width and height in a PNG's IHDR chunk.
std::pair<uint32_t, uint32_t> PngSize(const Bytes& png) {
  // PNG stores its integers with the high byte first. The lambda does not check its range, so the
  // size test below has to come before any call.
  const auto u32 = [&png](size_t at) {
    return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
  };
  // The height's last byte is at index 23. Anything shorter gives 0 x 0, which matches no expected
  // size, so the test fails instead of reading past the end.
  if (png.size() < 24) return {0, 0};
  // Eight signature bytes, four of chunk length and four of chunk type put the width at 16 and the
  // height at 20.
  return {u32(16), u32(20)};
}

// The size limits the longer side and the 4:3 shape is kept: 48 gives 48 x 36. Without the option
// the limit is 128, and 1024 shows that a screen is enlarged as well.
TEST(CliThumbnail, WritesTheLoadingScreenScaledToFit) {
  TempDir dir;
  const struct {
    std::string Options;
    uint32_t Width, Height;
  } cases[] = {{"", 128, 96}, {" --size 48", 48, 36}, {" --size 1024", 1024, 768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options);
    // Every case writes the same file, so each run must replace the picture of the one before.
    const std::string out = dir.Path("t.png");
    const CommandResult r =
        Cli("thumbnail tests/data/zesarux_explodingplanets.tzx " + ShellQuote(out) + c.Options);
    ASSERT_EQ(r.Status, 0) << r.Errors;
    EXPECT_EQ(PngSize(ReadFile(out)), std::pair(c.Width, c.Height));
  }
}

// A readable tape without a picture gives status 1; an unreadable file or a bad --size gives 2.
TEST(CliThumbnail, RefusesWithoutWritingAnything) {
  TempDir dir;
  const std::string out = dir.Path("t.png");
  const std::string noScreen = "tests/data/zasm_template_tap.tap";
  const struct {
    std::string Arguments;
    int Status;
    std::string Error;
  } cases[] = {
      {ShellQuote(noScreen), 1, "vemblo-cli: " + noScreen + ": the tape has no loading screen\n"},
      {"tests/data/libspectrum_empty.csw", 2,
       "vemblo-cli: tests/data/libspectrum_empty.csw: Unrecognized TZX signature.\n"},
      {"tests/data/zesarux_elautobus.tzx --size 0", 2,
       "vemblo-cli thumbnail: --size must be a number of pixels from 1 to 1024 (see --help)\n"},
      {"tests/data/zesarux_elautobus.tzx --size 12x", 2,
       "vemblo-cli thumbnail: --size must be a number of pixels from 1 to 1024 (see --help)\n"},
      {"tests/data/zesarux_elautobus.tzx --size 1025", 2,
       "vemblo-cli thumbnail: --size must be a number of pixels from 1 to 1024 (see --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const CommandResult r = Cli("thumbnail " + c.Arguments + " " + ShellQuote(out));
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_EQ(r.Errors, c.Error);
    // The path is shared by all cases, so a file left by one would fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
