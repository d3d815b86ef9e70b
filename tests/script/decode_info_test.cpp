// Reading Decode info records, finding the one that applies to a data block,
// and the settings the Data Window starts with.
#include "script/decode_info.h"

#include <gtest/gtest.h>

#include "script/decode_record.h"
#include "support/tape_from_bytes.h"

namespace {

// Becomes five bytes, with the XOR appended as the last: 0xFF ^ 1 ^ 2 ^ 3 = 0xFF.
const Bytes Data = XorData({0xFF, 1, 2, 3});
// Its length of six bytes matters to the cut positions in the test of short records.
const Bytes Script = {3, 0x00, 0, 0, 0, 0xFF};  // MOV R0,R255

// Blocks are numbered from 1 in the order of the builder calls, and the tests below refer to them
// by these numbers. A failed ASSERT leaves only this helper, not the test that called it.
void Load(TTape& tape, const TapeBuilder& builder) { ASSERT_EQ(LoadBytes(tape, builder.File()), 0); }

TEST(ReadDecodeInfo, ReadsEveryField) {
  // The length has to equal the DecryptLength of 20 in the first record, because the reader takes
  // that many bytes as the decryption script.
  const Bytes decrypt(20, 0x77);
  TTape tape;
  Load(tape,
       TapeBuilder()
           .Custom("Decode info", DecodeRecord({.Options = 5,
                                                .BaseAddress = 32768,
                                                .FlagCount = 2,
                                                .DecryptLength = 20,
                                                .ChecksumSize = 2,
                                                .ChecksumPos = -3,
                                                .ChecksumScript = Script,
                                                .DecryptScript = decrypt}))
           .Custom("Decode info", DecodeRecord({.BaseAddress = -1, .DecryptLength = -1, .ChecksumSize = 255}))
           .Custom("Decode inf", DecodeRecord({}))
           .Custom("POKEs", DecodeRecord({})));
  const std::optional<TDecodeInfo> full = ReadDecodeInfo(tape, 1);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->Options, 5);
  EXPECT_EQ(full->BaseAddress, 32768);
  EXPECT_EQ(full->FlagCount, 2);
  EXPECT_EQ(full->DecryptLength, 20);
  EXPECT_EQ(full->ChecksumSize, 2);
  EXPECT_EQ(full->ChecksumPos, -3);
  EXPECT_EQ(full->ChecksumScript, Script);
  EXPECT_EQ(full->DecryptScript, decrypt);
  // ReadDecodeInfo returns -1 and 255 as they are stored. Following them back to an earlier record
  // is left to ChainedChecksum and ResolveDecodeSettings.
  const std::optional<TDecodeInfo> previous = ReadDecodeInfo(tape, 2);
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->DecryptLength, -1);
  EXPECT_EQ(previous->ChecksumSize, 255);
  EXPECT_TRUE(previous->ChecksumScript.empty());
  EXPECT_FALSE(IsDecodeInfo(tape, 3));  // identification differs in its padding
  EXPECT_FALSE(IsDecodeInfo(tape, 4));
}

TEST(ReadDecodeInfo, ARecordTooShortForItsFieldsIsAbsent) {
  // This record has 29 bytes: 11 fixed ones (options 1, base address 4, flag count 1, decryption
  // length 4, checksum size 1), then 8 for checksum position and script length, 6 of checksum
  // script and 4 of decryption script. Each cut below ends one byte short of one of these parts.
  const Bytes good = DecodeRecord(
      {.DecryptLength = 4, .ChecksumSize = 1, .ChecksumScript = Script, .DecryptScript = {1, 2, 3, 4}});
  // The two huge lengths guard the bounds check against wrapping. With 32-bit sums, 0xFFFFFFF0
  // plus the 19 bytes before the script would come to 3 and seem to fit, so the reader has to
  // compare without such a sum.
  struct TCase {
    const char* Name;
    Bytes Record;
    bool Present;
  } cases[] = {
      {"whole record", good, true},
      {"record with extra bytes after it", good + Bytes{9, 9}, true},
      {"decryption script cut", Bytes(good.begin(), good.end() - 1), false},
      {"checksum script cut", Bytes(good.begin(), good.begin() + 11 + 8 + 5), false},
      {"checksum information cut", Bytes(good.begin(), good.begin() + 11 + 7), false},
      {"fixed fields cut", Bytes(good.begin(), good.begin() + 10), false},
      {"size 0 needs 11 bytes only", DecodeRecord({.ChecksumSize = 0}), true},
      {"script length near 2^32",
       Bytes{0} + DWord(0xFFFFFFFF) + Bytes{1} + DWord(0) + Bytes{1} + DWord(0xFFFFFFFF) + DWord(0xFFFFFFF0),
       false},
      {"decryption length near 2^31", Bytes{0} + DWord(0xFFFFFFFF) + Bytes{1} + DWord(0x7FFFFFFF) + Bytes{0},
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    Load(tape, TapeBuilder().Custom("Decode info", c.Record).Standard(0, Data));
    EXPECT_EQ(IsDecodeInfo(tape, 1), c.Present);
    EXPECT_EQ(ReadDecodeInfo(tape, 1).has_value(), c.Present);
    // The search has to agree with the reader: a record that is too short gives index 0, as if the
    // data block had no record.
    EXPECT_EQ(FindDecodeInfo(tape, 2).Index, c.Present ? 1 : 0);
  }
}

// Outside a group a record serves only the next data block: 1 covers 2 but not 3. Inside a group
// it serves the data blocks that follow it up to the group's end, so 5 covers both 6 and 8. Group
// borders stop it both ways: 11 does not reach 13, nor does 14 reach 16.
TEST(FindDecodeInfo, ARecordAppliesWithinItsGroupOrToTheNextDataBlock) {
  const Bytes record = DecodeRecord({});
  // 1 R, 2 A, 3 B, 4 Group, 5 R, 6 A, 7 text, 8 B, 9 Group end, 10 A,
  // 11 R, 12 Group, 13 A, 14 R, 15 Group end, 16 A, 17 short record, 18 A
  TTape tape;
  Load(tape, TapeBuilder()
                 .Custom("Decode info", record)
                 .Standard(0, Data)
                 .Standard(0, Data)
                 .Group("g")
                 .Custom("Decode info", record)
                 .Standard(0, Data)
                 .Text("between")
                 .Turbo(Data)
                 .GroupEnd()
                 .PureData(Data)
                 .Custom("Decode info", record)
                 .Group("h")
                 .Standard(0, Data)
                 .Custom("Decode info", record)
                 .GroupEnd()
                 .Standard(0, Data)
                 .Custom("Decode info", Bytes(10, 0))
                 .Standard(0, Data));
  // Found holds the record's index, 0 for none, and a flag that is true when the record stands
  // directly before the block. Block 8 finds record 5 with false because other blocks lie between.
  struct TCase {
    int Block;
    TDecodeInfoRef Found;
  } cases[] = {
      {2, {1, true}},   {3, {0, false}},  {6, {5, true}},   {8, {5, false}},
      {10, {0, false}}, {13, {0, false}}, {16, {0, false}}, {18, {0, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("block " + std::to_string(c.Block));
    EXPECT_EQ(FindDecodeInfo(tape, c.Block), c.Found);
  }
  // The one-pass form finds the same for every block.
  const std::vector<TDecodeInfoRef> all = FindDecodeInfoAll(tape);
  // Element 0 belongs to no block, so the vector is one longer than the last block number and can
  // be indexed by it. The ASSERT keeps the loop below from reading past a shorter result.
  ASSERT_EQ(all.size(), size_t(tape.LastBlock) + 1);
  for (int b = 1; b <= tape.LastBlock; ++b)
    EXPECT_EQ(all[size_t(b)], FindDecodeInfo(tape, b)) << "block " << b;
  // Unlike FindDecodeInfo, this walk back ignores group borders and data blocks, and it starts
  // before the given block: from record 1 itself it finds 0.
  EXPECT_EQ(PrevDecodeInfo(tape, 13), 11);  // across the Group start
  EXPECT_EQ(PrevDecodeInfo(tape, 16), 14);  // across the Group end
  EXPECT_EQ(PrevDecodeInfo(tape, 18), 14);  // the short record is absent
  EXPECT_EQ(PrevDecodeInfo(tape, 1), 0);
}

// The search starts at the record given, not before it, and goes back as long as the checksum size
// is 255. From 3 it reaches record 1. From 5 it stops at 4, because size 0 is a setting of its
// own, no checksum, and not a request to look further.
TEST(ChainedChecksum, FollowsTheChainPastSize255) {
  TTape tape;
  Load(tape, TapeBuilder()
                 .Custom("Decode info",
                         DecodeRecord({.ChecksumSize = 2, .ChecksumPos = -2, .ChecksumScript = Script}))
                 .Standard(0, Data)
                 .Custom("Decode info", DecodeRecord({.ChecksumSize = 255}))
                 .Custom("Decode info", DecodeRecord({.ChecksumSize = 0}))
                 .Custom("Decode info", DecodeRecord({.ChecksumSize = 255})));
  EXPECT_EQ(ChainedChecksum(tape, 3), (TChecksumParams{2, -2, Script}));
  EXPECT_EQ(ChainedChecksum(tape, 5), (TChecksumParams{0, -1, {}}));
  // Both index 0 and a chain that runs out, as in the tape with a single record of size 255, give
  // the default parameters.
  EXPECT_EQ(ChainedChecksum(tape, 0), TChecksumParams{});
  TTape alone;
  Load(alone, TapeBuilder().Custom("Decode info", DecodeRecord({.ChecksumSize = 255})));
  EXPECT_EQ(ChainedChecksum(alone, 1), TChecksumParams{});
}

TEST(ResolveDecodeSettings, BaseAddressOnlyFromARecordDirectlyBefore) {
  const Bytes at32768 = DecodeRecord({.BaseAddress = 32768});
  TTape tape;
  Load(tape, TapeBuilder()
                 .Custom("Decode info", at32768)
                 .Standard(0, Data)  // 2: directly after
                 .Group("g")
                 .Custom("Decode info", at32768)
                 .Standard(0, Data)
                 .Standard(0, Data)  // 6: a data block in between
                 .GroupEnd()
                 .Custom("Decode info", DecodeRecord({.BaseAddress = 0}))
                 .Standard(0, Data)    // 9: a stored 0 keeps 16384
                 .Standard(0, Data));  // 10: no record
  EXPECT_EQ(ResolveDecodeSettings(tape, 2).BaseAddress, 32768);
  EXPECT_EQ(ResolveDecodeSettings(tape, 5).BaseAddress, 32768);
  // Record 4 still applies to this block through the group, but its base address does not, as
  // block 5 stands between them. Using the record whenever one applies would give 32768 here.
  EXPECT_EQ(ResolveDecodeSettings(tape, 6).BaseAddress, 16384);
  EXPECT_EQ(ResolveDecodeSettings(tape, 9).BaseAddress, 16384);
  EXPECT_EQ(ResolveDecodeSettings(tape, 10).BaseAddress, 16384);
}

// Flag count 255, decryption length -1 and checksum size 255 each pass their item on to the
// previous record. Each item is looked up by itself, so one record may supply the checksum while
// another supplies the flag count.
TEST(ResolveDecodeSettings, TakesEachItemFromTheFirstRecordOfTheChainThatHoldsIt) {
  const Bytes decrypt(20, 0x42);
  TTape tape;
  Load(tape,
       TapeBuilder()
           .Custom("Decode info", DecodeRecord({.FlagCount = 3,
                                                .DecryptLength = 20,
                                                .ChecksumSize = 2,
                                                .ChecksumPos = 5,
                                                .ChecksumScript = Script,
                                                .DecryptScript = decrypt}))
           .Standard(0, Data)
           .Custom("Decode info", DecodeRecord({.Options = optReverseOrder | optFlipBytes | optGroupChecksum,
                                                .FlagCount = 255,
                                                .DecryptLength = -1,
                                                .ChecksumSize = 255}))
           .Standard(0, Data)  // 4
           .Custom("Decode info", DecodeRecord({.Options = optReverseOrder, .ChecksumSize = 0}))
           .Standard(0, Data)  // 6
           .Standard(0, Data));
  // Record 3 passes on all three items and record 1 supplies them. The options do not chain: the
  // flip and group flags come from record 3 itself.
  const TDecodeSettings chained = ResolveDecodeSettings(tape, 4);
  EXPECT_EQ(chained.FlagCount, 3);
  EXPECT_EQ(chained.Checksum, (TChecksumParams{2, 5, Script}));
  EXPECT_EQ(chained.DecryptScript, decrypt);
  EXPECT_FALSE(chained.ReverseOrder);  // a decryption script switches it off
  EXPECT_TRUE(chained.FlipBytes);
  EXPECT_TRUE(chained.GroupChecksum);

  // Record 5 holds its own values, so nothing comes from records 3 and 1. Without a decryption
  // script the reverse order option stays in force, unlike in block 4.
  const TDecodeSettings own = ResolveDecodeSettings(tape, 6);
  EXPECT_EQ(own.FlagCount, 1);
  EXPECT_EQ(own.Checksum, (TChecksumParams{0, -1, {}}));
  EXPECT_TRUE(own.DecryptScript.empty());
  EXPECT_TRUE(own.ReverseOrder);
  EXPECT_FALSE(own.FlipBytes);

  // Block 7 follows another data block outside any group, so no record applies and every setting
  // is a default, although three records stand earlier on the tape.
  const TDecodeSettings none = ResolveDecodeSettings(tape, 7);
  EXPECT_EQ(none.Checksum, TChecksumParams{});
  EXPECT_EQ(none.FlagCount, 1);
  EXPECT_FALSE(none.ReverseOrder || none.FlipBytes || none.GroupChecksum);
}

}  // namespace

// The record the editor writes is the one a reader finds: every field, in
// each of the forms the checksum and decryption fields take.
TEST(DecodeInfoRecord, WritesWhatIsRead) {
  // The four cases cover a record with both scripts, one that passes its items on with 255 and -1,
  // one with zeros throughout apart from its options, and one with a checksum position but no
  // script.
  const TRecordCase cases[] = {
      {.Options = 5,
       .BaseAddress = 32768,
       .FlagCount = 2,
       .DecryptLength = 6,
       .ChecksumSize = 2,
       .ChecksumPos = -3,
       .ChecksumScript = Script,
       .DecryptScript = Script},
      {.BaseAddress = -1, .FlagCount = 255, .DecryptLength = -1, .ChecksumSize = 255},
      {.Options = 2, .BaseAddress = 0, .FlagCount = 0, .DecryptLength = 0, .ChecksumSize = 0},
      {.ChecksumSize = 4, .ChecksumPos = 7},
  };
  for (const TRecordCase& wanted : cases) {
    // The sizes 2, 255, 0 and 4 differ, so the number is enough to name the failing case.
    SCOPED_TRACE(int(wanted.ChecksumSize));
    TDecodeInfo record;
    record.Options = wanted.Options;
    record.BaseAddress = wanted.BaseAddress;
    record.FlagCount = wanted.FlagCount;
    record.DecryptLength = wanted.DecryptLength;
    record.ChecksumSize = wanted.ChecksumSize;
    record.ChecksumPos = wanted.ChecksumPos;
    record.ChecksumScript = wanted.ChecksumScript;
    record.DecryptScript = wanted.DecryptScript;
    // The bytes are compared with those of the test's own record builder first. Reading back alone
    // would not notice a writer and a reader that agree on a wrong layout.
    EXPECT_EQ(DecodeInfoRecord(record), DecodeRecord(wanted));
    TTape tape;
    Load(tape, TapeBuilder().Custom("Decode info", DecodeInfoRecord(record)));
    const std::optional<TDecodeInfo> read = ReadDecodeInfo(tape, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->BaseAddress, wanted.BaseAddress);
    EXPECT_EQ(read->DecryptLength, wanted.DecryptLength);
    // Position and script are stored only for sizes where HasChecksumInfo is true; for others the
    // reader must return an empty script. The decryption script likewise exists only for a length
    // above 0, so neither 0 nor -1 brings one.
    EXPECT_EQ(read->ChecksumScript, record.HasChecksumInfo() ? wanted.ChecksumScript : Bytes{});
    EXPECT_EQ(read->DecryptScript, wanted.DecryptLength > 0 ? wanted.DecryptScript : Bytes{});
  }
}
