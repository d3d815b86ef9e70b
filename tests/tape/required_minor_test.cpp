// The lowest TZX version a tape needs, and its deprecated blocks.
#include <gtest/gtest.h>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/consistency.h"

namespace {

// Archive info holding (text type, text) entries.
Bytes ArchiveInfo(const std::vector<std::pair<uint8_t, std::string>>& texts) {
  // The block's content is a count byte, then type, length and characters for each text. Count and
  // lengths are one byte each, so neither may pass 255. The single entry {4, "Spectrum"} gives 1,
  // 4, 8 and the 8 characters, 11 bytes in all.
  Bytes rest{uint8_t(texts.size())};
  for (const auto& [type, text] : texts)
    rest = rest + Bytes{type, uint8_t(text.size())} + Bytes(text.begin(), text.end());
  // The length word does not count itself, so it can only be put in front once the rest is
  // complete.
  return Word(uint32_t(rest.size())) + rest;
}

// Hardware type info holding one (type, ID) entry.
Bytes Hardware(uint8_t type, uint8_t id) { return Bytes{1, type, id, 0}; }

// One tape and what RequiredMinor must say about it. File is a whole TZX image, header included,
// and has to load with code 0 for the case to be checked at all.
struct TCase {
  const char* Name;
  Bytes File;
  int Minor;
  // Independent of Minor: Emulation info is deprecated yet needs only 0, while a Loop needs 10 and
  // is not deprecated.
  bool Deprecated;
};

// Chains its blocks on one tape, so the expected minor of 0 holds only if not one of them raises
// it. A block that needs a later version would spoil the case and belongs in an entry of its own.
// The raw 0x15 block has 79 T-states per sample, no pause, 8 used bits and one data byte.
TapeBuilder Plain() {
  return TapeBuilder()
      .Standard(1000, {0, 1})
      .Turbo({1, 2, 3})
      .PureTone(2168, 10)
      .Pulses({667, 735})
      .PureData({1})
      .Raw(0x15, Word(79) + Word(0) + Bytes{8} + U24(1) + Bytes{0xAA})
      .Pause(0)
      .Group("g")
      .GroupEnd()
      .Jump(2)
      .Text("t")
      .Raw(0x31, Bytes{5, 1, 'm'})
      .Glue()
      .Pause(1);
}

// Neighbouring entries pin the limits: hardware 0/20 needs 0 but 0/21 needs 2, and 0/27 needs 12
// but 0/28 needs 13. Archive text types are not a simple threshold, since type 8 needs 12 and type
// 9 needs 0. Where several needs meet, the largest wins: hardware 0/26 (12) with a loop (10) gives
// 12, and text types 4 and 5 together give 12.
const TCase Cases[] = {
    {"empty", TapeBuilder().File(), 0, false},
    {"blocks of 1.00", Plain().File(), 0, false},
    {"C64 ROM data", TapeBuilder().Raw(0x16, DWord(0)).File(), 13, true},
    {"C64 turbo data", TapeBuilder().Raw(0x17, DWord(0)).File(), 13, true},
    {"CSW recording", TapeBuilder().Raw(0x18, DWord(10) + Bytes(10, 0)).File(), 20, false},
    {"Generalized data", TapeBuilder().Raw(0x19, DWord(14) + Bytes(14, 0)).File(), 20, false},
    {"Set signal level", TapeBuilder().Raw(0x2B, DWord(1) + Bytes{1}).File(), 20, false},
    {"Loop", TapeBuilder().Loop(2).LoopEnd().File(), 10, false},
    {"Call and return", TapeBuilder().Raw(0x26, Word(0)).Raw(0x27, {}).File(), 10, false},
    {"Select", TapeBuilder().Raw(0x28, Word(1) + Bytes{0}).File(), 10, false},
    {"Stop in 48K mode", TapeBuilder().Raw(0x2A, DWord(0)).File(), 12, false},
    {"Archive info, plain texts", TapeBuilder().Raw(0x32, ArchiveInfo({{0, "Title"}, {3, "1984"}})).File(), 0,
     false},
    {"Archive info, type 4", TapeBuilder().Raw(0x32, ArchiveInfo({{4, "Spectrum"}})).File(), 10, false},
    {"Archive info, two-line comment", TapeBuilder().Raw(0x32, ArchiveInfo({{0xFF, "one\rtwo"}})).File(), 10,
     false},
    {"Archive info, type 5", TapeBuilder().Raw(0x32, ArchiveInfo({{4, "x"}, {5, "Nowhere"}})).File(), 12,
     false},
    {"Archive info, type 8", TapeBuilder().Raw(0x32, ArchiveInfo({{8, "x"}})).File(), 12, false},
    {"Archive info, type 9", TapeBuilder().Raw(0x32, ArchiveInfo({{9, "x"}})).File(), 0, false},
    {"hardware 0/30", TapeBuilder().Raw(0x33, Hardware(0, 30)).File(), 20, false},
    {"hardware 0/28", TapeBuilder().Raw(0x33, Hardware(0, 28)).File(), 13, false},
    {"hardware 0/27", TapeBuilder().Raw(0x33, Hardware(0, 27)).File(), 12, false},
    {"hardware 0/21", TapeBuilder().Raw(0x33, Hardware(0, 21)).File(), 2, false},
    {"hardware 0/20", TapeBuilder().Raw(0x33, Hardware(0, 20)).File(), 0, false},
    {"hardware 1/18", TapeBuilder().Raw(0x33, Hardware(1, 18)).File(), 20, false},
    {"hardware 1/17", TapeBuilder().Raw(0x33, Hardware(1, 17)).File(), 0, false},
    {"hardware 2/6", TapeBuilder().Raw(0x33, Hardware(2, 6)).File(), 20, false},
    {"hardware 3/5", TapeBuilder().Raw(0x33, Hardware(3, 5)).File(), 0, false},
    {"hardware 11/3", TapeBuilder().Raw(0x33, Hardware(11, 3)).File(), 20, false},
    {"hardware 6/2", TapeBuilder().Raw(0x33, Hardware(6, 2)).File(), 0, false},
    {"hardware 4/99", TapeBuilder().Raw(0x33, Hardware(4, 99)).File(), 0, false},
    {"hardware, second entry counts", TapeBuilder().Raw(0x33, Bytes{2, 0, 1, 0, 0, 26, 0}).File(), 12, false},
    {"hardware 0/26 and a loop", TapeBuilder().Raw(0x33, Hardware(0, 26)).Loop(2).LoopEnd().File(), 12,
     false},
    {"Emulation info", TapeBuilder().Raw(0x34, Bytes(8, 0)).File(), 0, true},
    {"Decode info", TapeBuilder().Custom("Decode info", {}).File(), 20, false},
    {"ZX-Edit document", TapeBuilder().Custom("ZX-Edit document", {}).File(), 12, true},
    {"Picture", TapeBuilder().Custom("Picture", {}).File(), 12, true},
    {"Instructions", TapeBuilder().Custom("Instructions", {}).File(), 10, true},
    {"Spectrum Screen", TapeBuilder().Custom("Spectrum Screen", {}).File(), 10, true},
    {"POKEs", TapeBuilder().Custom("POKEs", {}).File(), 10, false},
    {"other custom info", TapeBuilder().Custom("Whatever", {}).File(), 1, false},
    // The 16 stored characters count: a name padded with zeros is another.
    {"custom info padded with zeros",
     TapeBuilder().Raw(0x35, Bytes{'P', 'O', 'K', 'E', 's'} + Bytes(11, 0) + DWord(0)).File(), 1, false},
    {"Snapshot", TapeBuilder().Raw(0x40, Bytes{0} + U24(0)).File(), 10, true},
    {"Generalized data and Emulation info",
     TapeBuilder().Raw(0x34, Bytes(8, 0)).Raw(0x19, DWord(14) + Bytes(14, 0)).File(), 20, true},
};

TEST(RequiredMinor, Cases) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    // A failing ASSERT leaves the whole test, so the cases after it are not run; the EXPECTs below
    // let the loop go on.
    ASSERT_EQ(LoadBytes(tape, c.File), 0);
    // Byte 9 of the header is the minor version. No case expects 99, so the last check passes only
    // if RequiredMinor wrote the byte itself, even when the answer is 0, and the result cannot
    // have come from the old value.
    tape.Image[9] = 99;
    const TVersionNeed need = RequiredMinor(tape);
    EXPECT_EQ(need.Minor, c.Minor);
    EXPECT_EQ(need.Deprecated, c.Deprecated);
    EXPECT_EQ(tape.Image[9], c.Minor);  // stored in the header
  }
}

}  // namespace
