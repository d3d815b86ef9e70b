// Writing edited data back into a data block.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "support/tape_invariants.h"
#include "tape/tapes.h"

namespace {

// A Generalized data block with one pilot symbol of one pulse played once
// (when totp > 0) and the given data symbol table and stream.
Bytes Generalized(uint32_t totp, uint32_t totd, uint8_t npd, uint8_t asd, const Bytes& table,
                  const Bytes& data) {
  Bytes fields = Word(0) + DWord(totp) + Bytes{1, 1} + DWord(totd) + Bytes{npd, asd};
  if (totp > 0) fields = fields + Bytes{0} + Word(2168) + Bytes{0} + Word(100);
  fields = fields + table + data;
  return DWord(uint32_t(fields.size())) + fields;
}

// A block between two pauses, so that a write that strays shows in them.
Bytes Surrounded(const std::function<void(TapeBuilder&)>& block) {
  TapeBuilder builder;
  builder.Pause(3);
  block(builder);
  builder.Pause(7);
  return builder.File();
}

TEST(SetBlockData, ReplacesTheDataAndFixesTheLengthFields) {
  const Bytes table2 = {0, 0x57, 0x03, 0, 0xAE, 0x06};  // 2 symbols of 1 pulse
  const Bytes table4 = table2 + table2;
  struct TCase {
    const char* Name;
    std::function<void(TapeBuilder&)> Before;
    Bytes Data;
    int UsedBits;
    std::function<void(TapeBuilder&)> After;
  };
  const TCase cases[] = {
      {"standard grows",
       [](TapeBuilder& b) {
         b.Standard(1000, {0xFF, 1, 2});
       },
       {0, 9, 8, 7, 6},
       8,
       [](TapeBuilder& b) {
         b.Standard(1000, {0, 9, 8, 7, 6});
       }},
      {"standard emptied",
       [](TapeBuilder& b) {
         b.Standard(1000, {0xFF, 1, 2});
       },
       {},
       8,
       [](TapeBuilder& b) { b.Standard(1000, {}); }},
      {"turbo partial last byte",
       [](TapeBuilder& b) {
         b.Turbo({1, 2, 3, 4}, 8);
       },
       {5, 6, 7},
       3,
       [](TapeBuilder& b) {
         b.Turbo({5, 6, 7}, 3);
       }},
      {"pure data",
       [](TapeBuilder& b) {
         b.PureData({1, 2}, 8, 500);
       },
       {9},
       1,
       [](TapeBuilder& b) { b.PureData({9}, 1, 500); }},
      // 1-bit symbols: 2 bytes and 4 bits make 20 symbols.
      {"generalized 1-bit",
       [&](TapeBuilder& b) {
         b.Raw(0x19, Generalized(1, 10, 1, 2, table2, {0xAA, 0xC0}));
       },
       {1, 2, 0x30},
       4,
       [&](TapeBuilder& b) {
         b.Raw(0x19, Generalized(1, 20, 1, 2, table2, {1, 2, 0x30}));
       }},
      {"generalized 2-bit",
       [&](TapeBuilder& b) { b.Raw(0x19, Generalized(0, 4, 1, 4, table4, {0x1B})); },
       {1, 2, 3},
       8,
       [&](TapeBuilder& b) {
         b.Raw(0x19, Generalized(0, 12, 1, 4, table4, {1, 2, 3}));
       }},
      // No data left: the data symbol table goes too, and NPD and ASD are 0.
      {"generalized emptied",
       [&](TapeBuilder& b) {
         b.Raw(0x19, Generalized(1, 10, 1, 2, table2, {0xAA, 0xC0}));
       },
       {},
       8,
       [&](TapeBuilder& b) { b.Raw(0x19, Generalized(1, 0, 0, 0, {}, {})); }},
      {"generalized 256 symbols emptied",
       [&](TapeBuilder& b) {
         b.Raw(0x19, Generalized(0, 2, 0, 0, Bytes(256, 0), {7, 8}));
       },
       {},
       8,
       [&](TapeBuilder& b) { b.Raw(0x19, Generalized(0, 0, 0, 0, {}, {})); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    ASSERT_EQ(LoadBytes(tape, Surrounded(c.Before)), 0);
    tape.SetBlockData(2, c.Data, c.UsedBits);
    EXPECT_TRUE(TapeInvariantsHold(tape));
    EXPECT_EQ(tape.Image, Surrounded(c.After));
    // The block reads back with the new data.
    const TDataLocation where = tape.LocateData(2);
    EXPECT_EQ(Bytes(tape.Image.begin() + where.DataOffset,
                    tape.Image.begin() + where.DataOffset + where.StoredBytes()),
              c.Data);
  }
}

TEST(SetBlockData, RefusesBlocksItCannotWrite) {
  TTape tape;
  // A text, a C64 block, a Generalized block too short for its own fields and
  // one without data symbols.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder()
                                .Text("abc")
                                .Raw(0x16, DWord(0))
                                .Raw(0x19, DWord(12) + Word(0) + DWord(0) + Bytes{0, 0} + DWord(0))
                                .Raw(0x19, Generalized(0, 0, 0, 0, {}, {}))
                                .Text(std::string(30, 'x'))
                                .File()),
            0);
  const std::vector<uint8_t> image = tape.Image;
  for (int i = 1; i <= 4; ++i) EXPECT_THROW(tape.SetBlockData(i, Bytes{1}, 8), std::invalid_argument) << i;
  EXPECT_EQ(tape.Image, image);
}

}  // namespace
