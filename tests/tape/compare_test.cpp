// Comparing blocks under the three block compare modes, marking the matches
// of one block, and lining up two tapes under the three tape compare modes.
#include "tape/compare.h"

#include <gtest/gtest.h>

#include <random>
#include <span>

#include "support/block_bodies.h"
#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/describe.h"
#include "tape/settings.h"

namespace {

// TapeBuilder::Turbo fixes the pilot pulse at 2168, so blocks differing in that pulse are made
// from this body and Raw. The other timings are the ones Turbo writes, which leaves the pilot as
// the single difference.
Bytes TurboBody(uint16_t pilot, const Bytes& data, uint8_t usedBits = 8) {
  return Word(pilot) + Word(667) + Word(735) + Word(855) + Word(1710) + Word(3223) + Bytes{usedBits} +
         Word(1000) + U24(uint32_t(data.size())) + data;
}

// The fields ahead of the data take 2 + 2 + 1 + 3 = 8 bytes, with the length at body offset 5. A
// test below overwrites the length at that offset, so the layout must stay in step with it.
Bytes DirectBody(uint16_t sampleLength, uint16_t pause, const Bytes& data) {
  return Word(sampleLength) + Word(pause) + Bytes{8} + U24(uint32_t(data.size())) + data;
}

Bytes CswRecordingBody(uint16_t pause, uint32_t rate, const Bytes& data) {
  // The leading length counts what follows it: ten bytes of fields (2 + 3 + 1 + 4) and the data.
  // For the four bytes of D it is 14, and the last field repeats the data size, 4.
  return DWord(uint32_t(data.size()) + 10) + Word(pause) + U24(rate) + Bytes{1} +
         DWord(uint32_t(data.size())) + data;
}

struct TBlockCase {
  const char* Name;
  Bytes File;        // two blocks: block 1 is compared with block 2
  bool Expected[3];  // the outcome under block compare modes 0, 1 and 2
};

// Has to stand before BlockCases: objects at namespace scope in one file are initialised in the
// order of their definitions, and that table builds its images from D.
const Bytes D{0x00, 1, 2, 3};

// The rows show what each mode asks for. Mode 0 pairs blocks on their data bytes and used bits,
// even across several block types; mode 1 wants type and timing alike but lets the pause differ;
// mode 2 wants the pause alike as well. The modes do not simply grow stricter: two equal pure
// tones, which hold no data bytes, differ in mode 0 and match in modes 1 and 2.
const TBlockCase BlockCases[] = {
    {"standard and turbo blocks holding the same bytes",
     TapeBuilder().Standard(1000, D).Turbo(D).File(),
     {true, false, false}},
    {"standard blocks differing only in their pause",
     TapeBuilder().Standard(1000, D).Standard(500, D).File(),
     {true, true, false}},
    {"standard blocks differing in a data byte",
     TapeBuilder().Standard(1000, D).Standard(1000, {0x00, 1, 2, 4}).File(),
     {false, false, false}},
    {"standard blocks, one a byte longer",
     TapeBuilder().Standard(1000, D).Standard(1000, D + Bytes{4}).File(),
     {false, false, false}},
    {"turbo blocks differing in their pilot pulse",
     TapeBuilder().Raw(0x11, TurboBody(2168, D)).Raw(0x11, TurboBody(2000, D)).File(),
     {true, false, false}},
    {"turbo and pure data with the same partial last byte",
     TapeBuilder().Turbo({1, 0xE0}, 3).PureData({1, 0xE0}, 3).File(),
     {true, false, false}},
    {"partial last bytes differing in their unused bits",
     TapeBuilder().Turbo({1, 0xE0}, 3).Turbo({1, 0xE1}, 3).File(),
     {false, false, false}},
    {"the same bytes with a different number of used bits",
     TapeBuilder().Turbo({1, 0xE0}, 8).Turbo({1, 0xE0}, 3).File(),
     {false, false, false}},
    {"generalized data and a standard block holding the same bytes",
     TapeBuilder().Raw(0x19, GeneralizedBody(1, 1, {}, 2, 1, 32, D)).Standard(1000, D).File(),
     {true, false, false}},
    {"text descriptions alike", TapeBuilder().Text("Side A").Text("Side A").File(), {true, true, true}},
    {"text descriptions differing",
     TapeBuilder().Text("Side A").Text("Side B").File(),
     {false, false, false}},
    {"glue blocks alike", TapeBuilder().Glue().Glue().File(), {true, true, true}},
    {"pause blocks alike", TapeBuilder().Pause(100).Pause(100).File(), {false, false, true}},
    {"unknown blocks alike",
     TapeBuilder().Raw(0x60, DWord(1) + Bytes{5}).Raw(0x60, DWord(1) + Bytes{5}).File(),
     {false, false, true}},
    {"pure tones alike", TapeBuilder().PureTone(2168, 100).PureTone(2168, 100).File(), {false, true, true}},
    {"pulse sequences differing",
     TapeBuilder().Pulses({667, 735}).Pulses({667, 736}).File(),
     {false, false, false}},
    {"a data block and a pause", TapeBuilder().Standard(0, {}).Pause(0).File(), {false, false, false}},
    {"direct recordings differing in their sample length",
     TapeBuilder().Raw(0x15, DirectBody(79, 0, D)).Raw(0x15, DirectBody(80, 0, D)).File(),
     {true, false, false}},
    {"direct recordings differing only in their pause",
     TapeBuilder().Raw(0x15, DirectBody(79, 0, D)).Raw(0x15, DirectBody(79, 100, D)).File(),
     {true, true, false}},
    {"direct recordings differing in a sample",
     TapeBuilder().Raw(0x15, DirectBody(79, 0, D)).Raw(0x15, DirectBody(79, 0, {0, 1, 2, 5})).File(),
     {false, false, false}},
    {"CSW recordings differing in their sampling rate",
     TapeBuilder().Raw(0x18, CswRecordingBody(0, 44100, D)).Raw(0x18, CswRecordingBody(0, 22050, D)).File(),
     {true, false, false}},
    {"CSW recordings differing only in their pause",
     TapeBuilder().Raw(0x18, CswRecordingBody(0, 44100, D)).Raw(0x18, CswRecordingBody(9, 44100, D)).File(),
     {true, true, false}},
    {"a CSW and a direct recording holding the same bytes",
     TapeBuilder().Raw(0x18, CswRecordingBody(0, 44100, D)).Raw(0x15, DirectBody(79, 0, D)).File(),
     {false, false, false}},
};

// The compare view shows the entry's own colour until a mark says otherwise;
// the marks' colours are the ones named beside the line colours.
TEST(CompareViewColor, EachMarkHasItsColour) {
  TBlockLook entry;
  // Red is the colour of none of the marks below, so falling back to the entry's own colour can be
  // told from a mark's colour.
  entry.Color = clRed;
  const std::pair<uint32_t, uint32_t> cases[] = {
      {cmNone, clRed}, {cmMatch, clGreen}, {cmDiffer, clPurple}, {cmSkipped, clSilver}};
  for (const auto& [mark, colour] : cases) {
    // The same entry is marked again on every pass, so setting a mark has to replace the previous
    // one and not merge with it.
    SetCompareMark(entry, mark);
    EXPECT_EQ(CompareViewColor(entry), colour) << mark;
  }
}

TEST(BlocksMatch, UnderEachBlockCompareMode) {
  for (const TBlockCase& c : BlockCases) {
    TTape tape;
    ASSERT_EQ(LoadBytes(tape, c.File), 0) << c.Name;
    // Confirms that the image really split into two blocks; otherwise an expected mismatch could
    // come from a badly built case.
    ASSERT_EQ(tape.LastBlock, 2) << c.Name;
    for (int mode = 0; mode < 3; ++mode) {
      const TSettings modes{.BlockCompareMode = mode, .TapeCompareMode = 0};
      EXPECT_EQ(BlocksMatch(tape, 1, tape, 2, modes.BlockCompareMode), c.Expected[mode])
          << c.Name << ", block compare mode " << mode;
    }
  }
}

// Blocks whose length fields claim more than the blocks hold (a damaged
// image) are compared on what they hold; the bytes of the block behind them
// must not count.
TEST(BlocksMatch, DataBeyondTheBlockIsNotRead) {
  struct TCase {
    const char* Name;
    Bytes File;
    int LengthAt;  // body offset of the length field
    Bytes Claimed;
  };
  // Each claimed length is two bytes more than the four of D. The CSW field also counts the ten
  // bytes of fields ahead of the data, so there 16 stands for six data bytes.
  const TCase cases[] = {
      {"standard speed", TapeBuilder().Standard(0, D).Standard(0, D).Pause(1).File(), 2, Word(6)},
      {"direct recording",
       TapeBuilder().Raw(0x15, DirectBody(79, 0, D)).Raw(0x15, DirectBody(79, 0, D)).Pause(1).File(), 5,
       U24(6)},
      {"CSW recording",
       TapeBuilder()
           .Raw(0x18, CswRecordingBody(0, 44100, D))
           .Raw(0x18, CswRecordingBody(0, 44100, D))
           .Pause(1)
           .File(),
       0, DWord(16)},
  };
  const TSettings modes{.BlockCompareMode = 0, .TapeCompareMode = 0};
  for (const TCase& c : cases) {
    // The tape is loaded with true lengths and patched afterwards. Patched before loading, the
    // fields would move the block borders; this way the block table keeps the real ones and only
    // the fields claim too much.
    TTape tape;
    ASSERT_EQ(LoadBytes(tape, c.File), 0) << c.Name;
    // Read on, block 1 would go on into block 2 (ID first) and block 2 into
    // the Pause block: bytes that differ.
    for (int block : {1, 2}) std::copy(c.Claimed.begin(), c.Claimed.end(), tape.Body(block) + c.LengthAt);
    EXPECT_TRUE(BlocksMatch(tape, 1, tape, 2, modes.BlockCompareMode)) << c.Name;
  }
}

// The result starts at block 1, so element 0 is the first block and a mark on the header does not
// show. Other flag bits are masked out; ExpectOtherFlagsKept looks at those.
std::vector<uint32_t> Marks(const TTape& tape, const TBlockLooks& looks) {
  std::vector<uint32_t> marks;
  for (int i = 1; i <= tape.LastBlock; ++i) marks.push_back(FlagsOf(looks, i) & cmMask);
  return marks;
}

// Every block selected and marked, so that a mark left over or another flag
// bit lost shows.
void Preset(const TTape& tape, TBlockLooks& looks, uint32_t mark) {
  // Looks are indexed by block number with entry 0 for the header, hence one entry more than
  // LastBlock.
  looks.assign(size_t(tape.LastBlock) + 1, TBlockLook{});
  for (int i = 1; i <= tape.LastBlock; ++i) looks[size_t(i)].Flags = bfSelected | bfGroupChecksum | mark;
}

void ExpectOtherFlagsKept(const TTape& tape, const TBlockLooks& looks) {
  // Relies on Preset having set exactly these two flags on every block, so it fits only looks
  // prepared that way.
  for (int i = 1; i <= tape.LastBlock; ++i)
    EXPECT_EQ(FlagsOf(looks, i) & ~uint32_t(cmMask), uint32_t(bfSelected | bfGroupChecksum)) << i;
}

TEST(FindMatches, MarksTheMatchesAndTheBlockSearchedFor) {
  const TSettings modes{.BlockCompareMode = 0, .TapeCompareMode = 0};
  TTape left, right;
  TBlockLooks leftLooks, rightLooks;
  // Block 4 and block 9 hold the same data.
  ASSERT_EQ(LoadBytes(left, TapeBuilder()
                                .Standard(0, {1})
                                .Standard(0, {2})
                                .Text("x")
                                .Standard(0, {4})
                                .Standard(0, {5})
                                .Pause(0)
                                .Standard(0, {7})
                                .Standard(0, {8})
                                .Turbo({4})
                                .File()),
            0);
  ASSERT_EQ(LoadBytes(right, TapeBuilder().Standard(0, {9}).Text("x").File()), 0);
  // The stale marks differ between the tapes and from cmMatch, so a block that the search forgets
  // to clear is noticed.
  Preset(left, leftLooks, cmDiffer);
  Preset(right, rightLooks, cmSkipped);

  // Within its own tape the searched-for block is marked but not counted: the result 1 stands for
  // block 9 alone. That one is a Turbo block, which does not matter in block compare mode 0.
  EXPECT_EQ(FindMatches(left, leftLooks, 4, left, leftLooks, true, modes.BlockCompareMode), 1);
  EXPECT_EQ(Marks(left, leftLooks), (std::vector<uint32_t>{0, 0, 0, cmMatch, 0, 0, 0, 0, cmMatch}));
  // Nothing in the right tape: block 4 keeps its mark unless told to clear it.
  EXPECT_EQ(FindMatches(left, leftLooks, 4, right, rightLooks, false, modes.BlockCompareMode), 0);
  // Although nothing matched, the old cmSkipped marks of the searched tape are gone.
  EXPECT_EQ(Marks(right, rightLooks), (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(CompareMark(leftLooks[4]), cmMatch);
  // The same search with the flag set to true now removes the mark that block 4 kept from the
  // first search.
  EXPECT_EQ(FindMatches(left, leftLooks, 4, right, rightLooks, true, modes.BlockCompareMode), 0);
  EXPECT_EQ(CompareMark(leftLooks[4]), cmNone);
  // The text of block 3 is found in the other tape.
  EXPECT_EQ(FindMatches(left, leftLooks, 3, right, rightLooks, false, modes.BlockCompareMode), 1);
  EXPECT_EQ(Marks(right, rightLooks), (std::vector<uint32_t>{0, cmMatch}));
  EXPECT_EQ(CompareMark(leftLooks[3]), cmMatch);
  ExpectOtherFlagsKept(left, leftLooks);
  ExpectOtherFlagsKept(right, rightLooks);
}

// The header is block 0, a Glue block in all but its place: only a Glue
// block with the same version matches it.
TEST(FindMatches, TheHeaderMatchesAGlueBlockOfTheSameVersion) {
  const TSettings modes{.BlockCompareMode = 0, .TapeCompareMode = 0};
  TTape tape;
  // These looks start empty, without Preset, so the search itself has to make room for the marks
  // it sets.
  TBlockLooks looks;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder(20).Glue(20).Glue(10).Standard(0, {0x5A}).File()), 0);
  EXPECT_EQ(FindMatches(tape, looks, 0, tape, looks, true, modes.BlockCompareMode), 1);
  // Block 2 is a Glue block with minor version 10 and stays unmarked. Block 3 merely carries the
  // Glue ID 0x5A as a data byte, which must not count either.
  EXPECT_EQ(Marks(tape, looks), (std::vector<uint32_t>{cmMatch, 0, 0}));
}

// Element 0 of each mark list belongs to block 1, as in the result of Marks. Equal is the value
// CompareWith should return, and the two modes are stored apart because a case sets them
// independently.
struct TTapeCase {
  const char* Name;
  Bytes Left, Right;
  int BlockMode, TapeMode;
  bool Equal;
  std::vector<uint32_t> LeftMarks, RightMarks;
};

// A tape spelt one block a letter: upper-case letters are data blocks holding
// the letter, and g, e, t, p, l, n a Group start, Group end, Text, Pause, Loop
// start and Loop end.
Bytes Blocks(const std::string& names) {
  TapeBuilder b;
  for (char name : names) {
    switch (name) {
      case 'g': b.Group("g"); break;
      case 'e': b.GroupEnd(); break;
      case 't': b.Text("t"); break;
      case 'p': b.Pause(0); break;
      case 'l': b.Loop(2); break;
      case 'n': b.LoopEnd(); break;
      // Any letter not listed above ends up here, so a mistyped lower-case letter silently becomes
      // a data block. Equal letters give equal blocks, and different letters differ in their data
      // byte.
      default: b.Standard(1000, {0xFF, uint8_t(name)});
    }
  }
  return b.File();
}

// Short names keep the mark lists of the tables readable; D is already the sample data above, so
// the differing mark is D2.
constexpr uint32_t N = cmNone, D2 = cmDiffer, S = cmSkipped;

// Each left block takes the first match among the right blocks still ahead, without weighing later
// pairs. For AB against BA, A takes the second right block and passes over B, which is marked as
// differing; the left B then has nothing left to search and differs too, though swapping would
// have paired it.
TEST(CompareWith, LinesUpTheTapesGreedily) {
  // A block outside the tape compare mode is marked as skipped and does not make the tapes
  // unequal, as with the trailing text and group start. A block inside the mode that finds no
  // partner does, on either side.
  const TTapeCase cases[] = {
      {"a group start left out of the data", Blocks("AgB"), Blocks("AB"), 0, 0, true, {N, S, N}, {N, N}},
      {"a group start taken into all blocks", Blocks("AgB"), Blocks("AB"), 2, 2, false, {N, D2, N}, {N, N}},
      {"a block the left tape lacks", Blocks("AB"), Blocks("AXB"), 0, 0, false, {N, N}, {N, D2, N}},
      {"a block the right tape lacks", Blocks("ABC"), Blocks("AB"), 0, 0, false, {N, N, D2}, {N, N}},
      {"blocks swapped", Blocks("AB"), Blocks("BA"), 0, 0, false, {N, D2}, {D2, N}},
      {"a skipped block passed on the way to a match",
       Blocks("AB"),
       Blocks("AtpB"),
       0,
       0,
       true,
       {N, N},
       {N, S, S, N}},
      {"a pause taken in with all blocks", Blocks("AB"), Blocks("AtpB"), 1, 2, false, {N, N}, {N, D2, D2, N}},
      {"loops taken in, texts left out of all but metadata",
       Blocks("lAnt"),
       Blocks("lAn"),
       1,
       1,
       true,
       {N, N, N, S},
       {N, N, N}},
      {"a loop end the right tape lacks", Blocks("lAn"), Blocks("lA"), 1, 1, false, {N, N, D2}, {N, N}},
      {"trailing blocks of the right tape", Blocks("A"), Blocks("Atg"), 0, 0, true, {N}, {N, S, S}},
      {"empty tapes", Blocks(""), Blocks(""), 2, 2, true, {}, {}},
      {"only skipped blocks against data", Blocks("t"), Blocks("A"), 0, 0, false, {S}, {D2}},
  };
  for (const TTapeCase& c : cases) {
    const TSettings modes{.BlockCompareMode = c.BlockMode, .TapeCompareMode = c.TapeMode};
    TTape left, right;
    TBlockLooks leftLooks, rightLooks;
    ASSERT_EQ(LoadBytes(left, c.Left), 0) << c.Name;
    ASSERT_EQ(LoadBytes(right, c.Right), 0) << c.Name;
    // No case expects cmMatch, so a block whose mark is not written during the comparison shows up
    // as a wrong mark.
    Preset(left, leftLooks, cmMatch);
    Preset(right, rightLooks, cmMatch);
    EXPECT_EQ(CompareWith(left, leftLooks, right, rightLooks, modes), c.Equal) << c.Name;
    EXPECT_EQ(Marks(left, leftLooks), c.LeftMarks) << c.Name;
    EXPECT_EQ(Marks(right, rightLooks), c.RightMarks) << c.Name;
    ExpectOtherFlagsKept(left, leftLooks);
    ExpectOtherFlagsKept(right, rightLooks);
  }
}

// The block compare mode decides what counts as the same block.
TEST(CompareWith, FollowsTheBlockCompareMode) {
  TTape left, right;
  TBlockLooks leftLooks, rightLooks;
  ASSERT_EQ(LoadBytes(left, TapeBuilder().Standard(1000, D).Standard(1000, D).File()), 0);
  ASSERT_EQ(LoadBytes(right, TapeBuilder().Turbo(D).Standard(500, D).File()), 0);
  // Mode 0 sees the same data in all four blocks. In mode 1 the first left block takes the right
  // tape's second block, since the pause may differ, and nothing remains for the other left block.
  // Mode 2 rejects that pair for its pause, 1000 against 500.
  const bool expected[] = {true, false, false};
  // Mode 1 pairs the two Standard speed blocks, passing the Turbo block.
  const std::vector<uint32_t> leftMarks[] = {{N, N}, {N, D2}, {D2, D2}};
  const std::vector<uint32_t> rightMarks[] = {{N, N}, {D2, N}, {D2, D2}};
  for (int mode = 0; mode < 3; ++mode) {
    const TSettings modes{.BlockCompareMode = mode, .TapeCompareMode = 0};
    // The looks carry over from one mode to the next, so each comparison must overwrite the marks
    // of the one before.
    EXPECT_EQ(CompareWith(left, leftLooks, right, rightLooks, modes), expected[mode]) << mode;
    EXPECT_EQ(Marks(left, leftLooks), leftMarks[mode]) << mode;
    EXPECT_EQ(Marks(right, rightLooks), rightMarks[mode]) << mode;
  }
}

// The alignment as plainly written: every right block from k on is tried in
// order. CompareWith finds the same pairs by the blocks' fingerprints.
struct TPlainOutcome {
  bool Equal = true;
  std::vector<uint32_t> LeftMarks, RightMarks;
};

// Decides which blocks take part. Mode 0 admits only the listed data blocks, leaving out 0x12 and
// 0x13; mode 1 adds those two, both loop blocks and 0x2B; any other mode admits everything.
bool PlainConsidered(uint8_t id, int tapeMode) {
  const uint8_t dataIds[] = {0x10, 0x11, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};
  if (tapeMode == 0) return std::find(std::begin(dataIds), std::end(dataIds), id) != std::end(dataIds);
  if (tapeMode == 1) return (id >= 0x10 && id <= 0x19) || id == 0x24 || id == 0x25 || id == 0x2B;
  return true;
}

// Serves as the yardstick for CompareWith: it applies the rules by direct search, calling
// BlocksMatch on one pair after another. It returns its marks in lists of its own and leaves the
// tapes' looks alone, so both results can be compared afterwards.
TPlainOutcome PlainCompare(const TTape& left, const TTape& right, const TSettings& modes) {
  TPlainOutcome out;
  out.LeftMarks.assign(size_t(left.LastBlock), 0);
  out.RightMarks.assign(size_t(right.LastBlock), 0);
  // Settles a right block that gets no partner. Only a block taking part in the mode makes the
  // tapes unequal; others are just marked as skipped. Block numbers start at 1 and the mark list
  // at 0, hence j - 1.
  auto passOver = [&](int j) {
    const bool considered = PlainConsidered(right.BlockId(j), modes.TapeCompareMode);
    out.RightMarks[size_t(j - 1)] = considered ? cmDiffer : cmSkipped;
    if (considered) out.Equal = false;
  };
  // The first right block that is neither paired nor passed over. It only moves forward, so pairs
  // keep the order of both tapes and no right block is used twice.
  int k = 1;
  for (int i = 1; i <= left.LastBlock; ++i) {
    uint32_t& mark = out.LeftMarks[size_t(i - 1)];
    if (!PlainConsidered(left.BlockId(i), modes.TapeCompareMode)) {
      mark = cmSkipped;
      continue;
    }
    int found = 0;
    // Testing found in the loop condition ends the search at the first match, which is what makes
    // the alignment greedy.
    for (int j = k; j <= right.LastBlock && found == 0; ++j)
      if (PlainConsidered(right.BlockId(j), modes.TapeCompareMode) &&
          BlocksMatch(left, i, right, j, modes.BlockCompareMode))
        found = j;
    // k stays where it is when nothing matches, so the next left block may still pair with the
    // right blocks just searched. Moving it would lose those pairs.
    if (found == 0) {
      mark = cmDiffer;
      out.Equal = false;
      continue;
    }
    // Only now, with a match known, are the right blocks before it given up.
    for (int j = k; j < found; ++j) passOver(j);
    mark = cmNone;
    out.RightMarks[size_t(found - 1)] = cmNone;
    k = found + 1;
  }
  // What is left of the right tape has no partner. With an empty left tape this covers every right
  // block.
  for (int j = k; j <= right.LastBlock; ++j) passOver(j);
  return out;
}

// A tape of fewer than limit blocks, each drawn from pool (tapes of one
// block each).
Bytes RandomTape(std::mt19937& random, std::span<const Bytes> pool, int limit) {
  Bytes file = TapeBuilder().File();
  // The remainder runs from 0 to limit - 1, so empty tapes are drawn as well; limit must be at
  // least 1.
  const int blocks = int(random() % unsigned(limit));
  for (int b = 0; b < blocks; ++b) {
    const Bytes& block = pool[random() % pool.size()];
    // A pool entry is a complete tape file, so its ten header bytes are cut off and only the block
    // is appended behind the one header made above.
    file.insert(file.end(), block.begin() + 10, block.end());  // without its header
  }
  return file;
}

TEST(CompareWith, PairsAsTheAlignmentTryingEveryBlock) {
  // Blocks that match one another in some modes and not in others.
  const Bytes pool[] = {
      TapeBuilder(0).Standard(1000, D).File(),
      TapeBuilder(0).Standard(500, D).File(),
      TapeBuilder(0).Standard(1000, {0x00, 1}).File(),
      TapeBuilder(0).Turbo(D).File(),
      TapeBuilder(0).Turbo(D, 3).File(),
      TapeBuilder(0).PureData(D, 3, 100).File(),
      TapeBuilder(0).Raw(0x15, DirectBody(79, 0, D)).File(),
      TapeBuilder(0).Raw(0x15, DirectBody(79, 5, D)).File(),
      TapeBuilder(0).Raw(0x18, CswRecordingBody(0, 44100, D)).File(),
      TapeBuilder(0).PureTone(2168, 10).File(),
      TapeBuilder(0).Pulses({667, 735}).File(),
      TapeBuilder(0).Pause(0).File(),
      TapeBuilder(0).Pause(100).File(),
      TapeBuilder(0).Text("a").File(),
      TapeBuilder(0).Group("g").File(),
      TapeBuilder(0).Loop(2).File(),
      TapeBuilder(0).LoopEnd().File(),
      TapeBuilder(0).Raw(0x2B, DWord(1) + Bytes{1}).File(),
  };
  // A fixed seed gives the same tapes on every run, so the round number in a failure message is
  // enough to find the pair again.
  std::mt19937 random(7);
  auto randomTape = [&] { return RandomTape(random, pool, 10); };
  for (int round = 0; round < 300; ++round) {
    const Bytes leftFile = randomTape(), rightFile = randomTape();
    TTape left, right;
    TBlockLooks leftLooks, rightLooks;
    ASSERT_EQ(LoadBytes(left, leftFile), 0);
    ASSERT_EQ(LoadBytes(right, rightFile), 0);
    // Each pair of tapes goes through all nine mode combinations, 2700 comparisons in 300 rounds,
    // and the looks are reused between them, so stale marks would be noticed here too.
    for (int blockMode = 0; blockMode < 3; ++blockMode) {
      for (int tapeMode = 0; tapeMode < 3; ++tapeMode) {
        const TSettings modes{.BlockCompareMode = blockMode, .TapeCompareMode = tapeMode};
        const TPlainOutcome plain = PlainCompare(left, right, modes);
        SCOPED_TRACE("round " + std::to_string(round) + ", modes " + std::to_string(blockMode) + "/" +
                     std::to_string(tapeMode));
        EXPECT_EQ(CompareWith(left, leftLooks, right, rightLooks, modes), plain.Equal);
        EXPECT_EQ(Marks(left, leftLooks), plain.LeftMarks);
        EXPECT_EQ(Marks(right, rightLooks), plain.RightMarks);
      }
    }
  }
}

// Tapes that compare equal share their fingerprint, and a tape without one
// equals no tape, not even a copy of itself.
TEST(TapeFingerprint, EqualTapesShareIt) {
  const Bytes pool[] = {
      TapeBuilder(0).Standard(1000, D).File(),  TapeBuilder(0).Standard(500, D).File(),
      TapeBuilder(0).Turbo(D).File(),           TapeBuilder(0).Raw(0x15, DirectBody(79, 5, D)).File(),
      TapeBuilder(0).Pause(100).File(),         TapeBuilder(0).Text("a").File(),
      TapeBuilder(0).PureTone(2168, 10).File(),
  };
  std::mt19937 random(11);
  // Tapes of at most three blocks from a small pool, so that equal pairs turn up often; longer
  // ones would seldom be equal.
  auto randomTape = [&] { return RandomTape(random, pool, 4); };
  int equalPairs = 0;
  for (int round = 0; round < 300; ++round) {
    const Bytes leftFile = randomTape(), rightFile = randomTape();
    // The copy is loaded from the same bytes as left and stands in for comparing a tape with
    // itself.
    TTape left, right, copy;
    ASSERT_EQ(LoadBytes(left, leftFile), 0);
    ASSERT_EQ(LoadBytes(right, rightFile), 0);
    ASSERT_EQ(LoadBytes(copy, leftFile), 0);
    for (int blockMode = 0; blockMode < 3; ++blockMode) {
      for (int tapeMode = 0; tapeMode < 3; ++tapeMode) {
        const TSettings modes{.BlockCompareMode = blockMode, .TapeCompareMode = tapeMode};
        SCOPED_TRACE("round " + std::to_string(round) + ", modes " + std::to_string(blockMode) + "/" +
                     std::to_string(tapeMode));
        const std::optional<size_t> a = TapeFingerprint(left, modes), b = TapeFingerprint(right, modes);
        TBlockLooks leftLooks, copyLooks, rightLooks;
        // A fingerprint must exist exactly when the tape equals its copy. A tape holding
        // Pause(100) under block mode 0 and tape mode 2 does not: the pause takes part, but two
        // pauses do not match in block mode 0.
        EXPECT_EQ(a.has_value(), CompareWith(left, leftLooks, copy, copyLooks, modes));
        // Checked in one direction only: equal tapes must share the value, while unequal tapes
        // with the same value are no failure. Code using fingerprints therefore still has to
        // compare the tapes.
        if (CompareWith(left, leftLooks, right, rightLooks, modes)) {
          ++equalPairs;
          // Stops the test before an empty optional is dereferenced below.
          ASSERT_TRUE(a && b);
          EXPECT_EQ(*a, *b);
        }
      }
    }
  }
  EXPECT_GT(equalPairs, 100);  // the pool makes equal tapes often enough to tell
}

TEST(TapeFingerprint, HasDataBlocks) {
  TTape tape;
  // A pure tone makes sound but does not count as data, in line with tape compare mode 0, which
  // leaves 0x12 out.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Text("a").PureTone(2168, 10).Pause(1).File()), 0);
  EXPECT_FALSE(HasDataBlocks(tape));
  // Reuses the tape object, so the answer has to follow the newly loaded blocks; a single direct
  // recording is enough to turn it.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Text("a").Raw(0x15, DirectBody(79, 5, D)).File()), 0);
  EXPECT_TRUE(HasDataBlocks(tape));
}

}  // namespace
