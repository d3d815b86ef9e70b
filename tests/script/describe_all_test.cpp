// The description pass: checksum colours under Decode info records, group
// checksums over joined data, and re-describing one block after an edit.
#include "script/describe_all.h"

#include <gtest/gtest.h>

#include "script/decode_info.h"
#include "script/decode_record.h"
#include "script/failing_scripts.h"
#include "support/tape_from_bytes.h"
#include "tape/describe.h"

namespace {

const Bytes Good = XorData({0xFF, 1, 2, 3});
const Bytes Bad = XorData({0xFF, 1, 2, 3}, false);
const Bytes NoCheck = DecodeRecord({.ChecksumSize = 0});
const Bytes GroupXor = DecodeRecord({.Options = optGroupChecksum});

// "B" black, "R" red, "-" any other line colour, per block.
std::string Colours(const TTape& tape) {
  std::string colours;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    const uint32_t c = tape.Blocks[i].Color;
    colours += c == clBlack ? 'B' : c == clRed ? 'R' : '-';
  }
  return colours;
}

// "G" for blocks flagged bfGroupChecksum, "." for the others.
std::string GroupFlags(const TTape& tape) {
  std::string flags;
  for (int i = 1; i <= tape.LastBlock; ++i) flags += (tape.Blocks[i].Flags & bfGroupChecksum) ? 'G' : '.';
  return flags;
}

void Describe(TTape& tape, const TapeBuilder& builder, std::vector<std::string>& descriptions) {
  ASSERT_EQ(LoadBytes(tape, builder.File()), 0);
  DescribeAll(tape, descriptions, TRadix{}, Bounded());
}

TEST(DescribeAll, SetsEveryLineAndColoursDataByItsChecksum) {
  TTape tape;
  std::vector<std::string> descriptions{"old", "lines", "to", "replace", "entirely", "!"};
  Describe(tape, TapeBuilder().Standard(0, Good).Turbo(Bad).PureData(Good).Pause(10), descriptions);
  EXPECT_EQ(descriptions, (std::vector<std::string>{"1  Standard speed data ", "2  Turbo loading data ",
                                                    "3  Pure data", "4  Pause 10 ms"}));
  EXPECT_EQ(Colours(tape), "BRB-");
  EXPECT_EQ(tape.Blocks[2].SizeText, "5");
}

TEST(DescribeAll, ARecordOutsideAGroupAppliesToTheNextDataBlockOnly) {
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(tape,
           TapeBuilder()
               .Custom("Decode info", NoCheck)
               .Text("not a data block")
               .Standard(0, Bad)  // 3: the record applies
               .Standard(0, Bad)  // 4: the defaults again
               .Custom("Decode info", NoCheck)
               .Group("g")
               .GroupEnd()
               .Standard(0, Bad)  // 8: the Group start ended the after-record state
               .Custom("Decode info", NoCheck)
               .Pause(10)
               .Standard(0, Bad),  // 11: a pause leaves it on
           descriptions);
  EXPECT_EQ(Colours(tape), "--BR---R--B");
}

TEST(DescribeAll, InsideAGroupTheParametersInForceApplyToEveryDataBlock) {
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(tape,
           TapeBuilder()
               .Custom("Decode info", NoCheck)
               .Group("g")
               .Standard(0, Bad)  // 3: the last record's parameters are in force in a group
               .Standard(0, Bad)
               .Custom("Decode info", DecodeRecord({.ChecksumSize = 255}))
               .Standard(0, Bad)  // 6: size 255 keeps them
               .GroupEnd()
               .Standard(0, Bad)  // 8: outside the group the defaults apply
               .Group("h")
               .Custom("Decode info", DecodeRecord({}))
               .Standard(0, Bad)  // 11: a record with its own XOR checksum
               .GroupEnd(),
           descriptions);
  EXPECT_EQ(Colours(tape), "--BB-B-R--R-");
}

TEST(DescribeAll, AGroupChecksumDecidesTheDataBlocksAfterItsRecord) {
  // A 4-bit partial byte followed by whole bytes: the joined bit string is
  // A5 A5 00, whose XOR is 0 only when the bytes are shifted into place.
  const Bytes partial = {0xA0};
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(
      tape,
      TapeBuilder()
          .Group("g")
          .Standard(0, Bad)  // 2: before the record: checked on its own with its neighbours' data in the sum
          .Custom("Decode info", GroupXor)
          .Turbo(partial, 4)
          .Pause(0)
          .Standard(0, {0x5A, 0x50})
          .GroupEnd()
          .Standard(0, Bad),  // 8
      descriptions);
  // The joined data includes block 2's bytes, so the group fails.
  EXPECT_EQ(Colours(tape), "-R-R-R-R");
  EXPECT_EQ(GroupFlags(tape), "...G.G..");

  Describe(tape,
           TapeBuilder()
               .Group("g")
               .Custom("Decode info", GroupXor)
               .Turbo(partial, 4)
               .Standard(0, {0x5A, 0x50})
               .GroupEnd()
               .Standard(0, Good),
           descriptions);
  EXPECT_EQ(Colours(tape), "--BB-B");
  EXPECT_EQ(GroupFlags(tape), "..GG..");

  Describe(tape,
           TapeBuilder()
               .Group("g")
               .Custom("Decode info", GroupXor)
               .Turbo(partial, 4)
               .Standard(0, {0x5A, 0x51}),  // no Group end: the group runs to the end
           descriptions);
  EXPECT_EQ(Colours(tape), "--RR");
}

// Records of one group that differ only in the checksum's position share the
// group's XOR, but each still decides whether its position lies in the data.
TEST(DescribeAll, EachGroupRecordChecksItsOwnPosition) {
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(tape,
           TapeBuilder()
               .Group("g")
               .Custom("Decode info", DecodeRecord({.Options = optGroupChecksum, .ChecksumPos = 0}))
               .Standard(0, {0x5A, 0x5A})
               .Custom("Decode info", DecodeRecord({.Options = optGroupChecksum, .ChecksumPos = 5}))
               .Standard(0, {0x00})
               .Custom("Decode info", DecodeRecord({.Options = optGroupChecksum, .ChecksumPos = -1}))
               .Standard(0, {0x00})
               .GroupEnd(),
           descriptions);
  // The joined data 5A 5A 00 00 XORs to 0; position 5 lies past its 4 bytes.
  EXPECT_EQ(Colours(tape), "--B-R-B-");
}

TEST(DescribeAll, AGroupChecksumOutsideAGroupIsAnOrdinaryRecord) {
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(tape, TapeBuilder().Custom("Decode info", GroupXor).Standard(0, Good).Standard(0, Bad),
           descriptions);
  EXPECT_EQ(Colours(tape), "-BR");
  EXPECT_EQ(GroupFlags(tape), "...");
}

TEST(DescribeAll, ScriptsThatDoNotFinishShowRed) {
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(
      tape,
      TapeBuilder()
          .Custom("Decode info", DecodeRecord({.ChecksumScript = Forever}))
          .Standard(0, Good)
          .Group("g")
          .Custom("Decode info", DecodeRecord({.Options = optGroupChecksum, .ChecksumScript = DivideByZero}))
          .Standard(0, Good)
          .Standard(0, Good)
          .GroupEnd(),
      descriptions);
  EXPECT_EQ(Colours(tape), "-R--RR-");
}

TEST(DescribeAll, OnceStoppedAPassRunsNoFurtherScript) {
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder()
                                .Group("g")
                                .Custom("Decode info", DecodeRecord({.ChecksumScript = Forever}))
                                .Standard(0, Good)
                                .Standard(0, Good)
                                .Standard(0, Good)
                                .PureData(Bad)
                                .File()),
            0);
  std::vector<std::string> descriptions;
  int polls = 0;
  DescribeAll(tape, descriptions, TRadix{}, [&] {
    ++polls;
    return true;
  });
  // The first script hears the stop; the others fail without running, so
  // the pass asks once instead of once per script.
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(Colours(tape), "--RRRR");
}

TEST(DescribeAll, AShortRecordIsNoRecord) {
  const Bytes cut(NoCheck.begin(), NoCheck.end() - 1);
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(tape, TapeBuilder().Custom("Decode info", cut).Standard(0, Bad), descriptions);
  EXPECT_EQ(Colours(tape), "-R");
  EXPECT_EQ(descriptions[0], "1  Custom info Decode info     ");
}

TEST(RedescribeBlock, RecoloursOneBlockOrRedescribesAll) {
  TTape tape;
  std::vector<std::string> descriptions;
  Describe(tape,
           TapeBuilder()
               .Standard(0, Good)
               .Pause(100)
               .Group("g")
               .Custom("Decode info", GroupXor)
               .Standard(0, Good)
               .Standard(0, Good)
               .GroupEnd(),
           descriptions);
  ASSERT_EQ(Colours(tape), "B---BB-");
  // Damage block 1's checksum and change block 2's pause, as an edit would.
  tape.Image[tape.Blocks[1].Offset + 5] ^= 1;
  tape.Image[tape.Blocks[2].Offset + 1] = 200;
  descriptions[4] = "stale";
  EXPECT_FALSE(RedescribeBlock(tape, 1, descriptions, TRadix{}, Bounded()));
  EXPECT_FALSE(RedescribeBlock(tape, 2, descriptions, TRadix{}, Bounded()));
  EXPECT_EQ(Colours(tape), "R---BB-");
  EXPECT_EQ(descriptions[1], "2  Pause 200 ms");
  EXPECT_EQ(descriptions[4], "stale");
  // A block under a group checksum: the whole tape is described again.
  tape.Image[tape.Blocks[6].Offset + 5] ^= 1;
  EXPECT_TRUE(RedescribeBlock(tape, 6, descriptions, TRadix{}, Bounded()));
  EXPECT_EQ(Colours(tape), "R---RR-");
  EXPECT_EQ(descriptions[4], "5  Standard speed data ");
}

}  // namespace
