// The description pass over the real tapes in tests/data, checked against
// a plain XOR of each Standard speed block and against the tzxlist listing
// kept beside each file (its checksum verdicts, header names, lengths, start
// lines and addresses).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "script/describe_all.h"
#include "support/expect_throw_msg.h"
#include "support/tape_from_bytes.h"
#include "tape/catalogue.h"
#include "tape/describe.h"

namespace {

// What tzxlist shows of one Standard speed block.
struct TListed {
  // Stays false when the block's listing has no checksum line.
  bool Passed = false;
  bool HasHeader = false;
  // The default 0 is also the type of a program header, so HasHeader must be checked before this
  // is used.
  int Type = 0;
  std::string Name;  // the ten name bytes from the raw header
  // First and Second are the header's parameter1 and parameter2; their meaning depends on Type.
  long Length = 0, First = 0, Second = 0;
  // -1 marks a line that was absent, so the test skips that cross-check.
  long Line = -1;                        // "Program: ... LINE n"
  long CodeStart = -1, CodeLength = -1;  // "Bytes: ... CODE start, length"
};

// Gives one entry per 0x10 block, in listing order. A file that cannot be opened fails at the
// first getline and gives an empty list, which the test takes as "no listing".
std::vector<TListed> ReadListing(const std::string& fileName) {
  std::ifstream in(fileName);
  std::vector<TListed> blocks;
  bool standard = false;
  static const std::regex header(R"(Block header, zxlength: (\d+), parameter1: (\d+), parameter2: (\d+))");
  static const std::regex raw(R"(Raw header: ([0-9a-f]{2}) \| ((?:[0-9a-f]{2} ?){10}) \|)");
  static const std::regex line(R"(^  Program: ".{10}" LINE (\d+))");
  static const std::regex code(R"(^  Bytes: ".{10}" CODE +(\d+), *(\d+))");
  std::smatch m;
  for (std::string text; std::getline(in, text);) {
    if (text.starts_with("  Block type ")) {
      standard = text.starts_with("  Block type 0x10 ");
      if (standard) blocks.emplace_back();
    }
    // Skips the details of other block types, and keeps back() from being called before the first
    // entry exists.
    if (!standard) continue;
    TListed& b = blocks.back();
    if (std::regex_search(text, m, header)) {
      b.HasHeader = true;
      b.Length = std::stol(m[1]);
      b.First = std::stol(m[2]);
      b.Second = std::stol(m[3]);
    } else if (std::regex_search(text, m, raw)) {
      b.Type = std::stoi(m[1], nullptr, 16);
      std::istringstream hex(m[2]);
      // Reads into an int so that each pair of digits parses as one number: "41 42 " appends "AB".
      for (int byte; hex >> std::hex >> byte;) b.Name += char(byte);
    } else if (std::regex_search(text, m, line)) {
      b.Line = std::stol(m[1]);
    } else if (std::regex_search(text, m, code)) {
      b.CodeStart = std::stol(m[1]);
      b.CodeLength = std::stol(m[2]);
    } else if (text.starts_with("  Checksum: ")) {
      b.Passed = text.ends_with("(PASS)");
    }
  }
  return blocks;
}

// Builds the text expected after "Std speed " from the listing alone. For a program, parameter2 is
// shown as P and parameter1 as S.
std::string ExpectedHeaderText(const TListed& b) {
  const std::string length = std::to_string(b.Length);
  switch (b.Type) {
    case 0:
      return "Prog: " + b.Name + "; L: " + length + ", P: " + std::to_string(b.Second) +
             ", S: " + std::to_string(b.First);
    case 3: return "Bytes: " + b.Name + "; S: " + std::to_string(b.First) + ", L: " + length;
    default: return "";  // no array headers in the files
  }
}

// The description without its block number.
std::string WithoutNumber(const std::string& line) { return line.substr(line.find("  ") + 2); }

TEST(RealFiles, StandardBlocksAgreeWithXorAndWithTzxlist) {
  TScriptMachine machine;
  const TRadix radix{false};
  int files = 0, compared = 0, headers = 0;
  for (const auto& entry : std::filesystem::directory_iterator("tests/data")) {
    const std::string path = entry.path().string();
    const std::string extension = entry.path().extension().string();
    if (extension != ".tzx" && extension != ".tap") continue;
    SCOPED_TRACE(path);
    TTape tape;
    tape.NewTape();
    if (LoadInto(tape, path) >= 16) continue;
    ++files;
    std::vector<std::string> descriptions;
    TBlockLooks looks;
    DescribeAll(machine, tape, descriptions, looks, radix, StopAfterPolls(4));
    const std::vector<TListed> listed = ReadListing(path + ".tzxlist.txt");
    // Moves only on Standard speed blocks, in step with ReadListing, which keeps only those.
    size_t next = 0;
    for (int i = 1; i <= tape.LastBlock; ++i) {
      if (tape.BlockId(i) != idStandardSpeed) continue;
      SCOPED_TRACE("block " + std::to_string(i));
      const TDataLocation where = tape.LocateData(i);
      uint8_t x = 0;
      // The checksum byte is included, so an intact block comes to 0: FF, 10, EF gives FF ^ 10 =
      // EF, then EF ^ EF = 0.
      for (int64_t k = 0; k < where.WholeBytes; ++k) x ^= tape.Image[where.DataOffset + k];
      const bool xorPassed = where.WholeBytes <= 1 || x == 0;  // one byte holds nothing to check
      const uint32_t colour = looks[size_t(i)].Color;
      const bool passed = colour == clBlack;
      EXPECT_EQ(passed, xorPassed);
      // Without this, a third colour would count as a plain failure above.
      EXPECT_TRUE(colour == clBlack || colour == clRed);
      // Placed after the XOR check, so files without a listing still get that one.
      if (listed.empty()) continue;  // tzxlist could not read this file
      ASSERT_LT(next, listed.size());
      const TListed& b = listed[next++];
      ++compared;
      if (where.WholeBytes > 1) {
        EXPECT_EQ(passed, b.Passed);  // tzxlist fails a lone flag byte
      }
      // descriptions counts from 0, while looks is indexed by the block number itself.
      const std::string description = WithoutNumber(descriptions[i - 1]);
      if (!b.HasHeader) {
        // Without a header, nothing may follow "Std speed ".
        EXPECT_FALSE(description.starts_with("Std speed ") && description != "Std speed ") << description;
        continue;
      }
      ++headers;
      EXPECT_EQ(description, "Std speed " + ExpectedHeaderText(b));
      if (b.Line >= 0) {
        // Compares two parts of the listing with each other, which shows that the patterns picked
        // up the right fields.
        EXPECT_EQ(b.Line, b.First);
      }
      if (b.CodeStart >= 0) {
        EXPECT_EQ(std::make_pair(b.CodeStart, b.CodeLength), std::make_pair(b.First, b.Length));
      }
    }
    if (!listed.empty()) {
      // Entries left over mean the listing has more Standard speed blocks than the loaded tape.
      EXPECT_EQ(next, listed.size());
    }
  }
  // These minimums keep the test from passing when files are skipped or listings are not found.
  EXPECT_GE(files, 15);
  EXPECT_GE(compared, 60);
  EXPECT_GE(headers, 25);
}

}  // namespace
