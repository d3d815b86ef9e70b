// Reading CSW files, appending them as CSW recording blocks, and the streaming
// pulse reader over such blocks.
#include "signal/csw.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include "support/block_bodies.h"
#include "support/deflate.h"
#include "support/expect_throw_msg.h"
#include "support/tape_builder.h"
#include "support/tape_invariants.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/errors.h"

namespace {

const Bytes ThreePulses = {5, 0, 0x10, 0x27, 0, 0, 7};  // 5, 10 000 and 7 samples

// The pulses of RLE data, read here on their own.
std::vector<uint32_t> Entries(const Bytes& rle) {
  std::vector<uint32_t> pulses;
  for (size_t i = 0; i < rle.size();) {
    if (rle[i] != 0) {
      pulses.push_back(rle[i++]);
    } else {
      pulses.push_back(GetU32(&rle[i + 1]));
      i += 5;
    }
  }
  return pulses;
}

Bytes Inflated(const Bytes& zrle) {
  Bytes out(64 << 20);
  uLongf size = uLongf(out.size());
  EXPECT_EQ(uncompress(out.data(), &size, zrle.data(), uLong(zrle.size())), Z_OK);
  out.resize(size);
  return out;
}

// Every pulse the reader gives for a block body, up to its stored count, as
// the pulse generator reads them.
std::vector<uint32_t> ReadAll(TCswPulseReader& reader, std::span<const uint8_t> body) {
  const TBlockFields f(body);
  reader.Start(CswBlockData(f), int(f.Get(CswRecordingLayout::Compression)));
  std::vector<uint32_t> pulses;
  uint32_t pulse = 0;
  while (pulses.size() < f.Get(CswRecordingLayout::PulseCount) && reader.Next(pulse)) pulses.push_back(pulse);
  return pulses;
}

std::vector<uint32_t> ReadAll(std::span<const uint8_t> body) {
  TCswPulseReader reader;
  std::vector<uint32_t> pulses = ReadAll(reader, body);
  uint32_t pulse = 0;
  if (pulses.size() < TBlockFields(body).Get(CswRecordingLayout::PulseCount)) {
    EXPECT_FALSE(reader.Next(pulse));  // an ended reading stays ended
  }
  return pulses;
}

std::span<const uint8_t> BlockBody(const TTape& tape, int i) {
  return {tape.Body(i), size_t(tape.Blocks[i].Length - 1)};
}

Bytes Version1(uint8_t minor, uint16_t rate, uint8_t compression, uint8_t flags, const Bytes& data) {
  const std::string signature = "Compressed Square Wave\x1A";
  return Bytes(signature.begin(), signature.end()) + Bytes{1, minor} + Word(rate) +
         Bytes{compression, flags, 0, 0, 0} + data;
}

Bytes Version2(uint8_t minor, uint32_t rate, uint32_t total, uint8_t compression, const Bytes& extension,
               const Bytes& data) {
  const std::string signature = "Compressed Square Wave\x1A";
  return Bytes(signature.begin(), signature.end()) + Bytes{2, minor} + DWord(rate) + DWord(total) +
         Bytes{compression, 0, uint8_t(extension.size())} + Bytes(16, 'x') + extension + data;
}

struct TFileCase {
  const char* File;
  uint32_t Pulses;
  uint32_t Rate;
  uint8_t Compression;
};

// Real files that import, with what their headers and data hold.
const TFileCase GoodFiles[] = {
    {"bem_004__OK__rate_8000.csw", 5100, 8000, 1},
    {"bem_006__OK__rate_192000.csw", 5100, 192000, 1},
    {"bem_008__OK__many_pulses.csw", 8388608, 44100, 2},
    {"bem_013__ERR__longpulse_value_under_256.csw", 1, 44100, 1},  // a long entry may hold a short pulse
    {"bem_015__ERR__flags_8.csw", 5100, 44100, 1},                 // unknown flags are ignored
    {"bem_022__OK__hdr_ext.csw", 0, 44100, 1},
    {"bem_simple_006__S2000__simple.csw", 58920, 44100, 2},
    {"bem_simple_032__S5000_F4000__seek.csw", 118762, 44100, 2},
    {"libspectrum_empty.csw", 0, 44100, 2},
    {"tapeconv_libspectrum_loop2.csw", 370, 44100, 2},
};

// The block made from each file holds the file's count and its pulses, as
// the streaming reader gives them.
TEST(ReadCswFile, RealFilesBecomeBlocks) {
  for (const TFileCase& c : GoodFiles) {
    SCOPED_TRACE(c.File);
    const std::string name = std::string("tests/data/") + c.File;
    const TCswRecording recording = ReadCswFile(name);
    EXPECT_EQ(recording.PulseCount, c.Pulses);
    EXPECT_EQ(recording.SampleRate, c.Rate);
    EXPECT_EQ(recording.Compression, c.Compression);
    const std::vector<uint32_t> expected =
        Entries(c.Compression == 2 && !recording.Data.empty() ? Inflated(recording.Data) : recording.Data);
    ASSERT_EQ(expected.size(), c.Pulses);

    TTape tape;
    tape.NewTape();
    ASSERT_EQ(AppendCswBlock(tape, recording), 1);
    EXPECT_TRUE(TapeInvariantsHold(tape));
    const uint8_t* body = tape.Body(1);
    EXPECT_EQ(tape.BlockId(1), 0x18);
    EXPECT_EQ(GetU32(body), recording.Data.size() + 10);
    EXPECT_EQ(GetU16(body + 4), 0);  // no pause
    EXPECT_EQ(GetU24(body + 6), c.Rate);
    EXPECT_EQ(body[9], c.Compression);
    EXPECT_EQ(GetU32(body + 10), c.Pulses);
    EXPECT_TRUE(std::equal(recording.Data.begin(), recording.Data.end(), body + 14));
    EXPECT_EQ(ReadAll(BlockBody(tape, 1)), expected);
  }
}

TEST(ReadCswFile, RefusedFiles) {
  struct TRefused {
    const char* File;
    std::string Message;
  };
  const TRefused files[] = {
      {"bem_001__ERR__bad_magic.csw", "This is not a CSW file"},
      {"bem_003__ERR__version_22.csw", "Unsupported CSW version"},
      {"bem_011__ERR__bad_compression_value_0.csw", "Unsupported CSW version"},
      {"bem_021__ERR__trunc_1.csw", "Cannot read file tests/data/bem_021__ERR__trunc_1.csw"},
      // The header extension runs past the end of the file.
      {"bem_023__ERR__hdr_ext_trunc.csw", "Cannot read file tests/data/bem_023__ERR__hdr_ext_trunc.csw"},
      {"no_such_file.csw", "Cannot read file tests/data/no_such_file.csw"},
  };
  for (const TRefused& c : files) {
    SCOPED_TRACE(c.File);
    EXPECT_THROW_MSG(ReadCswFile(std::string("tests/data/") + c.File), ECswFileError, c.Message);
  }
  EXPECT_THROW_MSG(ReadCswFile("tests/data"), ECswFileError, "Cannot read file tests/data");
}

// This machine's tapeconv writes the inflated size as the header's pulse
// total, which is 4 more than the count for every long entry.
TEST(ReadCswFile, HeaderTotalThatDiffersFromTheData) {
  for (const char* file : {"tapeconv_libspectrum_standard-tap.csw", "tapeconv_zasm_template_tap.csw"}) {
    SCOPED_TRACE(file);
    EXPECT_THROW_MSG(ReadCswFile(std::string("tests/data/") + file), ECSWError, "Wrong number of pulses");
  }
}

TEST(ParseCswFile, Versions) {
  const std::string name = "x.csw";
  // 1.00 and 1.01 (whose polarity flag is not kept) with RLE.
  for (uint8_t minor : {0, 1}) {
    const TCswRecording r = ParseCswFile(Version1(minor, 22050, 1, 1, ThreePulses), name);
    EXPECT_EQ(r.SampleRate, 22050u);
    EXPECT_EQ(r.Compression, 1);
    EXPECT_EQ(r.PulseCount, 3u);
    EXPECT_EQ(r.Data, ThreePulses);
  }
  // 2.00 with either compression; the extension is skipped.
  const TCswRecording rle = ParseCswFile(Version2(0, 44100, 3, 1, {9, 9}, ThreePulses), name);
  EXPECT_EQ(rle.Data, ThreePulses);
  EXPECT_EQ(rle.PulseCount, 3u);
  const TCswRecording zrle = ParseCswFile(Version2(0, 1000000, 3, 2, {}, Deflated(ThreePulses)), name);
  EXPECT_EQ(zrle.Compression, 2);
  EXPECT_EQ(zrle.SampleRate, 1000000u);
  EXPECT_EQ(zrle.Data, Deflated(ThreePulses));

  EXPECT_THROW_MSG(ParseCswFile(Version1(2, 44100, 1, 0, ThreePulses), name), ECswFileError,
                   "Unsupported CSW version");
  EXPECT_THROW_MSG(ParseCswFile(Version1(0, 44100, 2, 0, Deflated(ThreePulses)), name), ECswFileError,
                   "Unsupported CSW version");
  EXPECT_THROW_MSG(ParseCswFile(Version2(1, 44100, 3, 1, {}, ThreePulses), name), ECswFileError,
                   "Unsupported CSW version");
  EXPECT_THROW_MSG(ParseCswFile(Version2(0, 44100, 3, 3, {}, ThreePulses), name), ECswFileError,
                   "Unsupported CSW version");
  EXPECT_THROW_MSG(ParseCswFile(Version2(0, 44100, 4, 1, {}, ThreePulses), name), ECSWError,
                   "Wrong number of pulses");
  EXPECT_THROW_MSG(ParseCswFile(Version2(0, 44100, 1, 1, {}, {0, 1}), name), ECSWError,
                   "Incomplete last pulse");
  Bytes shortHeader = Version1(0, 44100, 1, 0, {});
  shortHeader.pop_back();
  EXPECT_THROW_MSG(ParseCswFile(shortHeader, name), ECswFileError, "Cannot read file x.csw");
}

TEST(ReadCswFile, FileOfMoreThan2GBIsNotRead) {
  TempDir dir;
  const std::string name = dir.Path("huge.csw");
  WriteFile(name, Version1(0, 44100, 1, 0, {1}));
  ASSERT_EQ(::truncate(name.c_str(), off_t(3) << 30), 0);  // sparse: takes no room
  EXPECT_THROW(ReadCswFile(name), ETapeTooLarge);
}

// ---- The streaming reader.

TEST(CswPulseReader, Rle) {
  const Bytes body = CswBody(1, 3, ThreePulses);
  EXPECT_EQ(ReadAll(body), (std::vector<uint32_t>{5, 10000, 7}));
  // The stored count ends the reading early; data that ends early ends it.
  EXPECT_EQ(ReadAll(CswBody(1, 2, ThreePulses)), (std::vector<uint32_t>{5, 10000}));
  EXPECT_EQ(ReadAll(CswBody(1, 9, ThreePulses)), (std::vector<uint32_t>{5, 10000, 7}));
  EXPECT_EQ(ReadAll(CswBody(1, 9, {5, 0, 0x10})), std::vector<uint32_t>{5});
  // A pulse of length 0 is read as one, and the reading goes on.
  EXPECT_EQ(ReadAll(CswBody(1, 3, {5, 0, 0, 0, 0, 0, 7})), (std::vector<uint32_t>{5, 0, 7}));
  // A body cut short of what its length field declares is read as far as it goes.
  EXPECT_EQ(ReadAll(std::span(body).first(14 + 2)), std::vector<uint32_t>{5});
  EXPECT_THROW_MSG(ReadAll(std::span(body).first(9)), ECSWError, "Unknown compression type 0");
}

TEST(CswPulseReader, ZRleEntrySplitAcrossChunks) {
  for (size_t before = 1; before <= 5; ++before) {
    SCOPED_TRACE(before);
    Bytes raw(CswChunkSize - before, 3);
    raw = raw + Bytes{0, 0x10, 0x27, 0, 0} + Bytes{7, 8};
    const std::vector<uint32_t> pulses = ReadAll(CswBody(2, uint32_t(raw.size()), Deflated(raw)));
    EXPECT_EQ(pulses, Entries(raw));
  }
}

TEST(CswPulseReader, Errors) {
  TCswPulseReader reader;
  uint32_t pulse = 0;
  EXPECT_THROW_MSG(reader.Start(Bytes{1}, 5), ECSWError, "Unknown compression type 5");
  EXPECT_FALSE(reader.Next(pulse));

  // The data stays in place while it is read.
  const Bytes notZlib = {1, 2, 3};
  reader.Start(notZlib, 2);
  EXPECT_THROW_MSG(reader.Next(pulse), ECSWError, "zlib error -3:incorrect header check");
  EXPECT_FALSE(reader.Next(pulse));

  // A new block may start while another one is half read.
  const Bytes raw = Deflated(Bytes(300000, 4));
  reader.Start(raw, 2);
  ASSERT_TRUE(reader.Next(pulse));
  EXPECT_EQ(pulse, 4u);
  const Bytes three = CswBody(2, 3, Deflated(ThreePulses));
  EXPECT_EQ(ReadAll(reader, three), (std::vector<uint32_t>{5, 10000, 7}));
}

}  // namespace
