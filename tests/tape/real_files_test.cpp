// The tapes of tests/data load with their expected codes, agree block by block
// with the reference listing kept beside each file, and are written back byte
// for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/tape_write.h"
#include "tape/tapes.h"

namespace {

struct ReferenceBlock {
  int Id = -1;
  int64_t DataLength = -1;  // where the listing gives one
};

// The blocks of a tzxlist listing: type and data length.
std::vector<ReferenceBlock> ReadListing(const std::string& fileName) {
  std::ifstream in(fileName);
  // A missing listing would leave nothing to compare against.
  EXPECT_TRUE(in.is_open()) << fileName;
  std::vector<ReferenceBlock> blocks;
  const std::regex type(R"(^\s+Block type 0x([0-9a-fA-F]{2}))");
  const std::regex length(R"(^\s+(Block length|Data length|Length): (\d+) bytes)");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, m, type)) {
      blocks.push_back({std::stoi(m[1], nullptr, 16), -1});
    } else if (!blocks.empty() && std::regex_search(line, m, length)) {
      blocks.back().DataLength = std::stoll(m[2]);
    }
  }
  return blocks;
}

int64_t DataLength(const TTape& tape, int i) {
  const uint8_t* body = tape.Body(i);
  switch (tape.BlockId(i)) {
    case idStandardSpeed: return GetU16(body + 2);
    case idTurboSpeed: return GetU24(body + 15);
    case idPureData: return GetU24(body + 7);
    case idDirectRecording: return GetU24(body + 5);
    default: return -1;
  }
}

struct RealFile {
  const char* Name;
  int Code;
  int Blocks;
  bool ListingComplete;  // the reference tool read the whole file
};

const RealFile Files[] = {
    {"libspectrum_empty-drb.tzx", 0, 1, true},
    {"libspectrum_invalid-custominfo.tzx", 2, 0, false},
    {"libspectrum_invalid-hardwareinfo.tzx", 2, 0, false},
    {"libspectrum_invalid.tzx", 2, 0, false},
    {"libspectrum_jump.tzx", 0, 3, true},
    {"libspectrum_loop.tzx", 0, 2, true},
    {"libspectrum_loop2.tzx", 0, 3, true},
    {"libspectrum_loopend.tzx", 0, 1, true},
    {"libspectrum_trailing-pause-block.tzx", 0, 2, true},
    {"zasm_tzx.tzx", 0, 46, false},  // the reference tool stops at the CSW block
    {"zesarux_elautobus.tzx", 0, 9, true},
    {"zesarux_explodingplanets.tzx", 0, 11, true},
    {"derived_glue_explodingplanets+elautobus.tzx", 0, 21, true},
    {"eightyone_residos.tzx", 0, 4, true},
    {"libspectrum_standard-tap.tap", 0, 2, true},
    {"zasm_template_tap.tap", 0, 4, true},
    {"zxsp_currah_uspeech_tests.tap", 0, 4, true},
    {"zxsp_shock_megademo.tap", 0, 20, true},
};

TEST(RealFiles, LoadAndAgreeWithTheReferenceListing) {
  for (const RealFile& f : Files) {
    SCOPED_TRACE(f.Name);
    const std::string path = std::string("tests/data/") + f.Name;
    TTape tape;
    tape.NewTape();
    ASSERT_EQ(LoadInto(tape, path), f.Code);
    EXPECT_EQ(tape.LastBlock, f.Blocks);
    // The reference tool does not list Glue blocks.
    std::vector<int> ours;
    for (int i = 1; i <= tape.LastBlock; ++i)
      if (tape.BlockId(i) != idGlue) ours.push_back(i);
    const std::vector<ReferenceBlock> reference = ReadListing(path + ".tzxlist.txt");
    if (f.ListingComplete) {
      EXPECT_EQ(ours.size(), reference.size());
    }
    for (size_t k = 0; k < std::min(ours.size(), reference.size()); ++k) {
      SCOPED_TRACE("block " + std::to_string(ours[k]));
      EXPECT_EQ(tape.BlockId(ours[k]), reference[k].Id);
      if (reference[k].DataLength >= 0) {
        EXPECT_EQ(DataLength(tape, ours[k]), reference[k].DataLength);
      }
    }
  }
}

TEST(RealFiles, TzxWrittenBackIsTheSameFile) {
  TempDir dir;
  for (const RealFile& f : Files) {
    const std::string name = f.Name;
    if (f.Code != 0 || !name.ends_with(".tzx")) continue;
    SCOPED_TRACE(name);
    TTape tape;
    ASSERT_EQ(LoadInto(tape, "tests/data/" + name), 0);
    WriteTapeImageFile(dir.Path(name), tape.Image);
    EXPECT_EQ(ReadFile(dir.Path(name)), ReadFile("tests/data/" + name));
  }
}

}  // namespace
