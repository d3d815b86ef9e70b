// The consistency check: every message of the flow walk, the content checks
// of CSW and Generalized data blocks, the check against a plain walk on many
// random tapes, and walks that the player would take very long over.
#include "tape/consistency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/block_bodies.h"
#include "support/deflate.h"
#include "support/expect_throw_msg.h"
#include "support/plain_walk.h"
#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/catalogue.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"

namespace {

// The check's message, or "" when the tape passes.
std::string Outcome(const TTape& tape, int start = 1, TRadix radix = {}) {
  try {
    CheckConsistency(tape, radix, start);
    return "";
  } catch (const EConvertError& e) {
    return e.what();
  }
}

TapeBuilder Pauses(int n) {
  TapeBuilder b;
  for (int i = 0; i < n; ++i) b.Pause(100);
  return b;
}

const Bytes Return{};

struct TCase {
  const char* Name;
  Bytes File;
  std::string Message;  // "" = consistent
  int Start = 1;
};

// 2 calls 8 and 10, each followed by a Return; after both the walk goes on
// at 3, which jumps to 12. Blocks 10 and 12 have the given IDs and no body.
Bytes CallsEightAndTen(uint8_t id10, uint8_t id12) {
  TapeBuilder b = Pauses(1);
  b.Raw(0x26, CallBody({6, 8})).Jump(9);
  for (int i = 4; i <= 8; ++i) b.Pause(1);
  return b.Raw(0x27, Return).Raw(id10, {}).Raw(0x27, Return).Raw(id12, {}).File();
}

// 1 calls, 2 jumps back to 1, 3 loop of 3, 4 return, 5 loop end, 6 return.
Bytes LoopAcrossCalls(const std::vector<int16_t>& calls) {
  return TapeBuilder()
      .Raw(0x26, CallBody(calls))
      .Jump(-1)
      .Loop(3)
      .Raw(0x27, Return)
      .LoopEnd()
      .Raw(0x27, Return)
      .File();
}

const TCase Cases[] = {
    {"empty tape", TapeBuilder().File(), ""},
    {"jump to itself", Pauses(2).Jump(0).Pause(1).Pause(1).File(), "Block 3: Wrong jump - infinite loop"},
    {"jump to the next block", Pauses(2).Jump(1).Pause(1).Pause(1).File(), "Block 3: Wrong jump - useless"},
    {"jump past the end", Pauses(2).Jump(9).Pause(1).Pause(1).File(),
     "Block 3: Jump to non-existent block 12"},
    {"jump before the start", Pauses(2).Jump(-3).File(), "Block 3: Jump to non-existent block 0"},
    // 2 jumps to 5, 5 back to 2: the walk ends there and never reaches 6.
    {"jump back to a visited block", Pauses(1).Jump(3).Pause(1).Pause(1).Jump(-3).LoopEnd().File(), ""},
    {"jump over a bad block", TapeBuilder().Jump(2).LoopEnd().Pause(1).File(), ""},
    {"loop of one", TapeBuilder().Loop(1).Pause(1).LoopEnd().File(),
     "Block 1: Loop useless - number of repetitions is 1"},
    {"loop of none", TapeBuilder().Loop(0).Pause(1).LoopEnd().File(),
     "Block 1: Loop useless - number of repetitions is 0"},
    {"loop without end", Pauses(1).Loop(2).Pause(1).File(), "Block 2: Unfinished loop"},
    {"loop in a loop", TapeBuilder().Loop(2).Loop(2).LoopEnd().LoopEnd().File(),
     "Block 2: Forbidden loop nesting"},
    {"loop end alone", Pauses(1).LoopEnd().File(), "Block 2: Loop end without loop start"},
    {"loop end twice", TapeBuilder().Loop(2).LoopEnd().LoopEnd().File(),
     "Block 3: Loop end without loop start"},
    {"loops one after another", TapeBuilder().Loop(3).Pause(1).LoopEnd().Loop(2).LoopEnd().Pause(1).File(),
     ""},
    {"jump back inside a loop", Pauses(1).Loop(2).Jump(-2).LoopEnd().File(), "Block 2: Unfinished loop"},
    {"call sequence", CallsEightAndTen(idGroupEnd, idGroupEnd), ""},
    {"call sequence, second call reaches a bad block", CallsEightAndTen(idLoopEnd, idGroupEnd),
     "Block 10: Loop end without loop start"},
    {"call sequence, goes on after the call", CallsEightAndTen(idGroupEnd, idLoopEnd),
     "Block 12: Loop end without loop start"},
    {"return alone", Pauses(1).Raw(0x27, Return).File(), "Block 2: Return without call"},
    {"call without return", TapeBuilder().Raw(0x26, CallBody({1})).Pause(1).File(),
     "Block 1: Call without return"},
    {"empty call", TapeBuilder().Raw(0x26, CallBody({})).File(), "Block 1: Empty call sequence"},
    {"call past the end", TapeBuilder().Raw(0x26, CallBody({5})).File(),
     "Block 1: Call to non-existent block 6"},
    {"second call past the end", TapeBuilder().Raw(0x26, CallBody({2, 9})).Pause(1).Raw(0x27, Return).File(),
     "Block 1: Call to non-existent block 10"},
    {"call in a call",
     TapeBuilder().Raw(0x26, CallBody({1})).Raw(0x26, CallBody({1})).Raw(0x27, Return).File(),
     "Block 2: Forbidden call nesting"},
    // A loop opened by the first called sequence runs its passes through the
    // next ones: 1 calls 3, 5, 5, 5; 2 jumps back to 1 and ends the walk.
    {"loop across called sequences", LoopAcrossCalls({2, 4, 4, 4}), ""},
    {"loop across called sequences, one call too many", LoopAcrossCalls({2, 4, 4, 4, 4}),
     "Block 5: Loop end without loop start"},
    {"called sequence runs into its call", Pauses(1).Raw(0x26, CallBody({-1})).Raw(0x27, Return).File(),
     "Block 2: Forbidden call nesting"},
    {"loop and call left open", Pauses(1).Loop(2).Raw(0x26, CallBody({1})).Jump(-3).File(),
     "Block 2: Unfinished loop"},
    {"call left open by a jump back", Pauses(1).Raw(0x26, CallBody({1})).Jump(-2).File(),
     "Block 2: Call without return"},
    {"select blocks are not followed",
     TapeBuilder().Raw(0x28, Word(4) + Bytes{1} + Word(1) + Bytes{0}).LoopEnd().File(),
     "Block 2: Loop end without loop start"},
    {"start after a bad block", TapeBuilder().LoopEnd().Pause(1).Pause(1).File(), "", 2},
    // Content of CSW recordings.
    {"csw", TapeBuilder().Raw(0x18, CswBody(1, 3, {5, 0, 0x10, 0x27, 0, 0, 7})).File(), ""},
    {"csw, count one too many", Pauses(1).Raw(0x18, CswBody(1, 4, {5, 0, 0x10, 0x27, 0, 0, 7})).File(),
     "Block 2: Wrong number of pulses"},
    {"csw, cut entry", TapeBuilder().Raw(0x18, CswBody(1, 2, {5, 0, 0x10, 0x27})).File(),
     "Block 1: Incomplete last pulse"},
    {"csw, more pulses than stored, then cut", TapeBuilder().Raw(0x18, CswBody(1, 1, {1, 1, 0})).File(),
     "Block 1: Wrong number of pulses"},
    {"csw, unknown compression", TapeBuilder().Raw(0x18, CswBody(3, 0, {})).File(),
     "Block 1: Unknown compression type 3"},
    {"z-rle", TapeBuilder().Raw(0x18, CswBody(2, 3, Deflated({5, 0, 0x10, 0x27, 0, 0, 7}))).File(), ""},
    {"z-rle, count differs",
     TapeBuilder().Raw(0x18, CswBody(2, 2, Deflated({5, 0, 0x10, 0x27, 0, 0, 7}))).File(),
     "Block 1: Wrong number of pulses"},
    {"z-rle, not deflated", TapeBuilder().Raw(0x18, CswBody(2, 1, {1, 2, 3})).File(),
     "Block 1: zlib error -3:incorrect header check"},
    // A CSW block reached only through a jump is not counted.
    {"csw jumped over", TapeBuilder().Jump(2).Raw(0x18, CswBody(1, 9, {})).Pause(1).File(), ""},
    // Content of Generalized data: symbols 0 and 1 of a 2-symbol pilot table,
    // 2-bit data symbols 0, 1, 2, 2 (00 01 10 10) of a 3-symbol table.
    {"generalized",
     TapeBuilder().Raw(0x19, GeneralizedBody(2, 1, {{0, 100}, {1, 1}}, 3, 1, 4, {0x1A})).File(), ""},
    {"generalized, pilot symbol undefined",
     Pauses(1).Raw(0x19, GeneralizedBody(2, 1, {{0, 100}, {2, 1}}, 3, 1, 4, {0x1A})).File(),
     "Block 2: Pilot symbol 2 at offset 1 undefined"},
    // 00 01 11 10: symbol 3 at offset 2.
    {"generalized, data symbol undefined",
     Pauses(1).Raw(0x19, GeneralizedBody(2, 1, {{0, 100}}, 3, 1, 4, {0x1E})).File(),
     "Block 2: Data symbol 3 at offset 2 is not defined in the symbol table"},
    {"generalized, full alphabets",
     TapeBuilder().Raw(0x19, GeneralizedBody(0, 1, {{255, 1}}, 0, 1, 2, {255, 0})).File(), ""},
    // The block's length covers only its fixed fields; the pilot stream it
    // declares would lie in the text block after it (whose bytes 0x30 ...
    // name no symbol of 1). Fields beyond a block read as 0.
    {"generalized cut short",
     TapeBuilder()
         .Raw(0x19, DWord(14) + Word(0) + DWord(1) + Bytes{0, 1} + DWord(0) + Bytes{0, 0})
         .Text("0000")
         .File(),
     ""},
};

TEST(CheckConsistency, Cases) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    ASSERT_EQ(LoadBytes(tape, c.File), 0);
    const std::vector<uint8_t> image = tape.Image;
    EXPECT_EQ(Outcome(tape, c.Start), c.Message);
    EXPECT_EQ(tape.Image, image);  // the check changes nothing
  }
}

TEST(CheckConsistency, NumbersFollowTheRadix) {
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, Pauses(10).Jump(20).File()), 0);
  EXPECT_EQ(Outcome(tape, 1, TRadix{true}), "Block B: Jump to non-existent block 1F");
  ASSERT_EQ(LoadBytes(tape, Pauses(15).Loop(1).File()), 0);
  EXPECT_EQ(Outcome(tape, 1, TRadix{true}), "Block 10: Loop useless - number of repetitions is 1");
  ASSERT_EQ(LoadBytes(tape, Pauses(15).Raw(0x19, GeneralizedBody(2, 1, {}, 3, 1, 16, {0, 0, 0, 3})).File()),
            0);
  EXPECT_EQ(Outcome(tape, 1, TRadix{true}),
            "Block 10: Data symbol 3 at offset F is not defined in the symbol table");
}

TEST(CheckDataSymbols, Cases) {
  const Bytes data = {0x1B, 0xFF};  // 2-bit symbols 0 1 2 3 3 3 3 3
  EXPECT_EQ(CheckDataSymbols(4, 16, data, TRadix{true}), 8);
  EXPECT_EQ(CheckDataSymbols(0, 0, data, TRadix{true}), 0);
  EXPECT_EQ(CheckDataSymbols(3, 6, data, TRadix{true}), 3);     // the stream may end inside the data
  EXPECT_EQ(CheckDataSymbols(1, 5, Bytes{}, TRadix{true}), 5);  // symbols beyond the data read as 0
  EXPECT_EQ(CheckDataSymbols(256, 16, data, TRadix{true}), 2);
  EXPECT_THROW_MSG(CheckDataSymbols(4, 7, data, TRadix{true}), EConvertError,
                   "Data length incompatible with the symbol length of 2 bits");
  EXPECT_THROW_MSG(CheckDataSymbols(0, 8, data, TRadix{true}), EConvertError,
                   "Data not empty - specify some data symbols");
  EXPECT_THROW_MSG(CheckDataSymbols(3, 8, data, TRadix{true}), EConvertError,
                   "Data symbol 3 at offset 3 is not defined in the symbol table");
  // 3-bit symbols straddle bytes: 000 110 11|1 111 111 1: symbol 6 at offset 1.
  EXPECT_THROW_MSG(CheckDataSymbols(5, 12, data, TRadix{true}), EConvertError,
                   "Data symbol 6 at offset 1 is not defined in the symbol table");
}

// ---- The check against the walk written down plainly (every block of a
// loop or a called sequence walked on every pass).

// The tape of a TZX image made in memory (the random tapes below are many).
void SetImage(TTape& tape, const Bytes& file) {
  tape.Image = file;
  tape.Blocks.clear();
  for (int64_t p = 0; p < int64_t(file.size());) {
    const int64_t length = 1 + *BodyLength(file[p], file.data() + p + 1, int64_t(file.size()) - p - 1);
    TBlockEntry& entry = tape.Blocks.emplace_back();
    entry.Offset = int32_t(p);
    entry.Length = int32_t(length);
    p += length;
  }
  tape.LastBlock = int32_t(tape.Blocks.size()) - 1;
}

// Random tapes that are mostly well formed, so that walks go deep: a main
// part of pauses, loops and calls that ends with a jump back to block 1, then
// sequences ending in a Return for the calls, and a few blocks replaced by
// any flow block.
class TRandomTape {
 public:
  explicit TRandomTape(uint32_t seed) : Random(seed) {}

  Bytes Next() {
    Blocks.clear();
    const int mainBlocks = Pick(1, 6);
    for (int i = 0; i < mainBlocks; ++i) {
      switch (Pick(0, 4)) {
        case 0: Add(Pause()); break;
        case 1: Add(Call()); break;
        case 2:
          Add(Loop());
          for (int k = Pick(0, 2); k > 0; --k) Add(Pick(0, 1) ? Pause() : Call());
          Add(Raw(idLoopEnd));
          break;
        default: Add(Pick(0, 3) ? Pause() : Any());
      }
    }
    Add(Raw(idJump));  // back to block 1
    for (int sequences = Pick(0, 3); sequences > 0; --sequences) {
      SequenceStarts.push_back(int(Blocks.size()) + 1);
      for (int k = Pick(0, 2); k > 0; --k) {
        if (Pick(0, 2)) {
          Add(Pause());
        } else {
          Add(Loop());
          Add(Pause());
          Add(Raw(idLoopEnd));
        }
      }
      // A loop may end in a called sequence, or begin in one and end in a
      // later one, or in the main part.
      const int ending = Pick(0, 5);
      if (ending == 0) Add(Raw(idLoopEnd));
      if (ending == 1) Add(Loop());
      Add(Raw(idReturn));
    }
    if (Pick(0, 2) == 0) Blocks[size_t(Pick(0, int(Blocks.size()) - 1))] = Any();
    // Relative targets are known once every block has its place.
    TapeBuilder builder;
    const int count = int(Blocks.size());
    for (int i = 1; i <= count; ++i) {
      TBlock& b = Blocks[size_t(i) - 1];
      if (b.Id == idJump) b.Body = Word(uint16_t(b.Targets.empty() ? 1 - i : Target(count) - i));
      if (b.Id == idCallSequence) {
        std::vector<int16_t> calls;
        for (size_t k = 0; k < b.Targets.size(); ++k) calls.push_back(int16_t(Target(count) - i));
        b.Body = CallBody(calls);
      }
      builder.Raw(b.Id, b.Body);
    }
    SequenceStarts.clear();
    return builder.File();
  }

 private:
  struct TBlock {
    uint8_t Id;
    Bytes Body;
    std::vector<int> Targets;  // placeholders: filled in at the end
  };

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Random); }
  void Add(TBlock b) { Blocks.push_back(std::move(b)); }
  static TBlock Raw(uint8_t id) { return {id, {}, {}}; }
  TBlock Pause() { return Pick(0, 5) ? TBlock{idPause, Word(1), {}} : Csw(); }
  TBlock Csw() { return {idCswRecording, CswBody(1, Pick(0, 5) ? 1 : 2, {1}), {}}; }  // 2 is wrong
  TBlock Loop() { return {idLoopStart, Word(uint16_t(Pick(0, 9) ? Pick(2, 4) : 1)), {}}; }
  TBlock Call() { return {idCallSequence, {}, std::vector<int>(size_t(Pick(1, 4)))}; }
  TBlock Any() {
    switch (Pick(0, 4)) {
      case 0: return Loop();
      case 1: return Raw(idLoopEnd);
      case 2: return Call();
      case 3: return Raw(idReturn);
      default: return {idJump, {}, {0}};
    }
  }
  // A call's or a jump's target: mostly the start of a called sequence.
  int Target(int count) {
    if (!SequenceStarts.empty() && Pick(0, 3))
      return SequenceStarts[size_t(Pick(0, int(SequenceStarts.size()) - 1))];
    return Pick(0, count + 1);
  }

  std::mt19937 Random;
  std::vector<TBlock> Blocks;
  std::vector<int> SequenceStarts;
};

TEST(CheckConsistency, AgreesWithThePlainWalkOnRandomTapes) {
  TRandomTape random(20240601);
  int compared = 0, longWalks = 0;
  for (int round = 0; round < 20000; ++round) {
    TTape tape;
    SetImage(tape, random.Next());
    for (int start : {1, 1 + int(round % tape.LastBlock)}) {
      int64_t steps = 0;
      const std::optional<std::string> expected = PlainWalk(tape, start, 1000000, &steps);
      if (!expected) continue;
      ++compared;
      if (steps > tape.LastBlock) ++longWalks;
      ASSERT_EQ(Outcome(tape, start), *expected) << "round " << round << " from block " << start;
    }
  }
  // The plain walk ended on nearly every tape, and many walks went back over
  // their blocks again and again.
  EXPECT_GT(compared, 39000);
  EXPECT_GT(longWalks, 4000);
}

// ---- Tapes that a player would walk for hours: the check still ends and
// reaches the same result as the plain walk would.

TEST(CheckConsistency, EndsOnWalksOfBillionsOfSteps) {
  const std::vector<int16_t> manyCalls(65535, 2);
  // A loop of 65 535 passes around a call of 65 535 entries; after it the
  // walk reaches a Return without call, so it must have gone through.
  TTape tape;
  ASSERT_EQ(
      LoadBytes(tape,
                TapeBuilder().Loop(65535).Raw(0x26, CallBody(manyCalls)).LoopEnd().Raw(0x27, Return).File()),
      0);
  EXPECT_EQ(Outcome(tape), "Block 4: Return without call");

  // A call of 65 535 entries into a stretch of 2 000 loops of 65 535 passes
  // each, then a long stretch of plain blocks before the Return.
  TapeBuilder loops;
  loops.Raw(0x26, CallBody(manyCalls)).Jump(4000 + 20000 + 2);  // to the last block
  for (int i = 0; i < 2000; ++i) loops.Loop(65535).LoopEnd();
  for (int i = 0; i < 20000; ++i) loops.Raw(0x22, {});
  loops.Raw(0x27, Return).Pause(1);
  ASSERT_EQ(LoadBytes(tape, loops.File()), 0);
  EXPECT_EQ(Outcome(tape), "");

  // Called sequences that each take one pass of a loop opened before the
  // call: 1 loop, 2 call 4 (65 535 times), 3 return, 4 loop end.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder()
                                .Loop(65535)
                                .Raw(0x26, CallBody(std::vector<int16_t>(65535, 2)))
                                .Raw(0x27, Return)
                                .LoopEnd()
                                .Pause(1)
                                .File()),
            0);
  EXPECT_EQ(Outcome(tape), "Block 2: Forbidden call nesting");

  // A large CSW block inside a long loop is counted once, not 65 535 times.
  Bytes pulses(1 << 20, 7);
  ASSERT_EQ(
      LoadBytes(tape, TapeBuilder().Loop(65535).Raw(0x18, CswBody(1, 1 << 20, pulses)).LoopEnd().File()), 0);
  EXPECT_EQ(Outcome(tape), "");
}

// ---- Progress: a long check tells how far it is and can be stopped.

// Loads a tape whose Z-RLE block inflates to several chunks: a pause, the CSW
// block with the stored count given, a pause.
void LoadChunkedCswTape(TTape& tape, uint32_t stored) {
  const Bytes pulses(3 * CswChunkSize + 100, 7);
  ASSERT_EQ(
      LoadBytes(tape, TapeBuilder().Pause(1).Raw(0x18, CswBody(2, stored, Deflated(pulses))).Pause(2).File()),
      0);
}

TEST(CheckConsistency, TellsItsProgressInOrderUpToTheEnd) {
  TTape tape;
  LoadChunkedCswTape(tape, 3 * CswChunkSize + 100);
  std::vector<double> told;
  EXPECT_TRUE(CheckConsistency(tape, TRadix{}, 1, [&told](double fraction) {
    told.push_back(fraction);
    return true;
  }));
  // One per block and at least one per inflated chunk, never backwards.
  ASSERT_GE(told.size(), 3u + 3u);
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_GT(told.front(), 0.0);
  EXPECT_EQ(told.back(), 1.0);
}

TEST(CheckConsistency, StopsWhenProgressSaysSoWithoutAMessage) {
  // Stopped before or inside the CSW block, whose stored count is one too
  // many: the check neither reports it nor reads on.
  TTape tape;
  LoadChunkedCswTape(tape, 3 * CswChunkSize + 101);
  for (int stopAt : {1, 2, 3}) {
    SCOPED_TRACE(stopAt);
    int calls = 0;
    EXPECT_FALSE(CheckConsistency(tape, TRadix{}, 1, [&calls, stopAt](double) { return ++calls < stopAt; }));
    EXPECT_EQ(calls, stopAt);
  }
  // Going on to the end finds the wrong count as without progress.
  EXPECT_THROW(CheckConsistency(tape, TRadix{}, 1, [](double) { return true; }), EConvertError);
  EXPECT_EQ(Outcome(tape), "Block 2: Wrong number of pulses");
}

}  // namespace
