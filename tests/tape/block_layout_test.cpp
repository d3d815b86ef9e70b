#include "tape/block_layout.h"

#include <gtest/gtest.h>

#include "support/tape_from_bytes.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"

namespace {

// The count fields of a block can be read only once the bytes the catalogue
// names exist; one byte fewer is a truncated block.
TEST(BlockLayout, LengthNeedsItsCountBytes) {
  const std::pair<uint8_t, int64_t> needs[] = {
      {0x10, 4},  {0x11, 18}, {0x12, 0}, {0x13, 1}, {0x14, 10}, {0x15, 8}, {0x19, 18}, {0x20, 0}, {0x21, 1},
      {0x22, 0},  {0x26, 2},  {0x28, 3}, {0x2A, 0}, {0x30, 1},  {0x31, 2}, {0x32, 3},  {0x33, 1}, {0x34, 0},
      {0x35, 20}, {0x40, 4},  {0x5A, 0}, {0x16, 4}, {0x17, 4},  {0x18, 4}, {0x2B, 4},  {0x77, 4},
  };
  const Bytes zeros(32, 0);
  for (const auto& [id, need] : needs) {
    SCOPED_TRACE(int(id));
    EXPECT_TRUE(BodyLength(id, zeros.data(), need).has_value());
    if (need > 0) {
      EXPECT_FALSE(BodyLength(id, zeros.data(), need - 1).has_value());
    }
  }
}

TEST(BlockLayout, WriterStoresLittleEndianWithinItsRange) {
  Bytes body(8, 0xEE);
  TBlockFieldWriter w(body);
  w.Set(TField{0, 1}, 0x1FF);  // only the low byte fits the field
  w.Set(TField{1, 2}, 0x1234);
  w.Set(TField{3, 3}, 0xABCDEF);
  w.Set(TField{6, 4}, 0x44332211);  // runs past the end: the rest is not written
  EXPECT_EQ(body, (Bytes{0xFF, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x11, 0x22}));
  const TBlockFields f(body);
  EXPECT_EQ(f.Get(TField{1, 2}), 0x1234u);
  EXPECT_EQ(f.Get(TField{3, 3}), 0xABCDEFu);
  EXPECT_EQ(f.Get(TField{6, 4}), 0x2211u);  // missing bytes read as 0
  EXPECT_EQ(f.Get(TField{}), 0u);
}

TEST(BlockLayout, PauseFieldsOfTheTimedBlocks) {
  const std::pair<uint8_t, int64_t> pauses[] = {{0x10, 0},  {0x11, 13}, {0x14, 5}, {0x15, 2}, {0x16, 35},
                                                {0x17, 17}, {0x18, 4},  {0x19, 4}, {0x20, 0}};
  for (const auto& [id, at] : pauses) {
    SCOPED_TRACE(int(id));
    ASSERT_TRUE(PauseField(id).has_value());
    EXPECT_EQ(PauseField(id)->At, at);
    EXPECT_EQ(PauseField(id)->Size, 2);
  }
  EXPECT_FALSE(PauseField(0x12).has_value());
  EXPECT_FALSE(PauseField(0x31).has_value());
}

}  // namespace
