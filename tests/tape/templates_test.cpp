// New blocks made from the templates of the "Add block" submenus.
#include "tape/templates.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "support/tape_invariants.h"
#include "tape/tapes.h"

namespace {

// "Decode info" with the default checksum settings and no scripts.
const Bytes DecodeInfoRecord = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                                0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};

// The identification field of a custom info block is 16 bytes, filled up with spaces: "Decode
// info" has 11 letters and gets 5. A longer text would be cut by the resize.
Bytes Padded(std::string text) {
  text.resize(16, ' ');
  return Bytes(text.begin(), text.end());
}

TEST(AddBlock, TemplateBytes) {
  struct TCase {
    int Template;
    // How many data bytes to ask for; those added are zeros.
    int64_t N;
    Bytes Block;  // ID and body
  };
  const TCase cases[] = {
      {0x14, 0, Bytes{0x14} + Word(855) + Word(1710) + Bytes{8} + Word(0) + U24(0)},
      {0x14, 3, Bytes{0x14} + Word(855) + Word(1710) + Bytes{8} + Word(0) + U24(3) + Bytes{0, 0, 0}},
      {0x12, 0, Bytes{0x12} + Word(0) + Word(0)},
      {0x13, 0, Bytes{0x13, 0}},
      {0x20, 0, Bytes{0x20} + Word(0)},
      {0x2B, 0, Bytes{0x2B} + DWord(1) + Bytes{0}},
      {0x18, 0, Bytes{0x18} + DWord(10) + Word(0) + U24(45454) + Bytes{1} + DWord(0)},
      {0x18, 2, Bytes{0x18} + DWord(12) + Word(0) + U24(45454) + Bytes{1} + DWord(0) + Bytes{0, 0}},
      {0x21, 0, Bytes{0x21, 0}},
      {0x22, 0, Bytes{0x22}},
      {0x24, 0, Bytes{0x24} + Word(1)},
      {0x25, 0, Bytes{0x25}},
      {0x2A, 0, Bytes{0x2A} + DWord(0)},
      {0x23, 0, Bytes{0x23} + Word(0)},
      {0x28, 0, Bytes{0x28} + Word(1) + Bytes{0}},
      {0x26, 0, Bytes{0x26} + Word(0)},
      {0x27, 0, Bytes{0x27}},
      {0x35, 0, Bytes{0x35} + Padded("Decode info") + DWord(19) + DecodeInfoRecord},
      {0x30, 0, Bytes{0x30, 0}},
      {0x32, 0, Bytes{0x32} + Word(1) + Bytes{0}},
      {0x31, 0, Bytes{0x31, 0, 0}},
      {0x33, 0, Bytes{0x33, 0}},
      {tplPokes, 0, Bytes{0x35} + Padded("POKEs") + DWord(2) + Bytes{0, 0}},
      // Templates without data take no data bytes, whatever n says.
      {0x30, 5, Bytes{0x30, 0}},
  };
  // Every template appended to one tape, which must read back as the same blocks.
  TTape all;
  // A block is already there, so the first template too is appended behind other data.
  ASSERT_EQ(LoadBytes(all, TapeBuilder().Pause(1000).File()), 0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.Template << " n " << c.N);
    const int64_t before = int64_t(all.Image.size());
    // The new ID goes at the old end of the image, and AddBlock returns the offset after it, where
    // the body starts.
    EXPECT_EQ(all.AddBlock(c.Template, c.N), before + 1);
    ASSERT_TRUE(TapeInvariantsHold(all));
    // This reference points into the block table and must not be kept past the next AddBlock,
    // which can move the table.
    const TBlockEntry& added = all.Blocks[all.LastBlock];
    EXPECT_EQ(added.Offset, before);
    EXPECT_EQ(Bytes(all.Image.begin() + before, all.Image.end()), c.Block);
  }
  // The loader works out each length from the bytes alone, so a length field that disagrees with
  // the data behind it shows up here as a shifted or missing block.
  TTape reread;
  ASSERT_EQ(LoadBytes(reread, all.Image), 0);
  ASSERT_EQ(reread.LastBlock, all.LastBlock);
  for (int i = 0; i <= all.LastBlock; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reread.Blocks[i].Offset, all.Blocks[i].Offset);
    EXPECT_EQ(reread.Blocks[i].Length, all.Blocks[i].Length);
  }
}

TEST(AddBlock, RefusesWhatNoTemplateMakes) {
  TTape tape;
  tape.NewTape();
  // 0x235 ends in the byte of a valid template, 0x35, and must be refused and not cut down to it.
  for (int id : std::initializer_list<int>{0x10, 0x19, 0x5A, tplNone, tplDataFromFile, 0x235})
    EXPECT_THROW(tape.AddBlock(id), std::invalid_argument) << id;
  // The data length field has three bytes, so 0xFFFFFF is the most it can hold and this is one
  // more.
  EXPECT_THROW(tape.AddBlock(0x14, 0x1000000), std::invalid_argument);
  EXPECT_THROW(tape.AddBlock(0x14, -1), std::invalid_argument);
  // A refused call must leave the tape as it was, with nothing half added.
  EXPECT_EQ(tape.LastBlock, 0);
  EXPECT_EQ(tape.Image.size(), 10u);
}

TEST(AddBlockIds, SubmenuPositions) {
  const std::set<int> separators = {2, 7, 9, 19, 21};
  std::set<int> templates;
  TTape tape;
  tape.NewTape();
  for (int position = 0; position <= 26; ++position) {
    SCOPED_TRACE(position);
    const int id = AddBlockIds(position);
    if (separators.count(position)) {
      EXPECT_EQ(id, tplNone);
    } else if (position == 1) {
      EXPECT_EQ(id, tplDataFromFile);
    } else if (position == 8) {
      EXPECT_EQ(id, tplCsw);
    } else {
      // AddBlock throws for an ID without a template, which would fail the test at this position.
      tape.AddBlock(id);  // every other item has a template
      templates.insert(id);
    }
  }
  // Of the 27 positions, 5 are separators, and "data from file" and CSW are checked apart, which
  // leaves 20.
  EXPECT_EQ(templates.size(), 20u);  // no template is offered twice
  const std::pair<int, int> spots[] = {{0, 0x14},  {3, 0x12},  {6, 0x2B},  {10, 0x21},    {18, 0x27},
                                       {20, 0x35}, {22, 0x30}, {25, 0x33}, {26, tplPokes}};
  for (auto [position, id] : spots) EXPECT_EQ(AddBlockIds(position), id) << position;
  // Positions outside the menu give the same answer as a separator, so a caller has one value to
  // test for.
  for (int outside : {-1, 27, 100}) EXPECT_EQ(AddBlockIds(outside), tplNone);
}

}  // namespace
