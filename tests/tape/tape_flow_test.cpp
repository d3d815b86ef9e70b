#include "tape/tape_flow.h"

#include <gtest/gtest.h>

#include "support/tape_from_bytes.h"

namespace {

// Blocks that play are pure tones; the tone's pulse length is its name, so
// the walk's order reads as a list of names.
TapeBuilder& Tone(TapeBuilder& b, uint16_t name) { return b.PureTone(name, 1); }

Bytes Call(std::vector<int16_t> offsets) {
  Bytes body = Word(uint32_t(offsets.size()));
  for (int16_t o : offsets) body = body + Word(uint16_t(o));
  return body;
}

std::vector<int> Walk(const Bytes& file, int start = 1) {
  TTape tape;
  EXPECT_EQ(LoadBytes(tape, file), 0);
  std::vector<int> played;
  TTapeFlow flow(tape, start);
  for (int32_t i = flow.Next(); i != 0; i = flow.Next()) {
    played.push_back(tape.Body(i)[0]);
    if (played.size() > 1000) break;  // a walk that does not end fails below
  }
  return played;
}

TEST(TapeFlow, FollowsLoopsCallsAndJumps) {
  struct Case {
    const char* Name;
    Bytes File;
    std::vector<int> Played;
  };
  TapeBuilder loop, call, jump, nestedLoop;
  Tone(Tone(loop, 1).Loop(3), 2).LoopEnd();
  Tone(loop, 3);
  // Block 1 calls blocks 3 and 5 (each up to its Return), then goes on at 2,
  // which jumps over the called blocks.
  call.Raw(0x26, Call({2, 4})).Jump(5);
  Tone(call, 1).Raw(0x27, {});
  Tone(call, 2).Raw(0x27, {});
  Tone(call, 9);
  Tone(jump, 1).Jump(2);
  Tone(Tone(jump, 2), 3);
  // A second Loop start replaces the open loop, as the player has one level.
  Tone(nestedLoop.Loop(2).Loop(2), 1).LoopEnd().LoopEnd();
  Tone(nestedLoop, 2);
  const Case cases[] = {
      {"loop of 3", loop.File(), {1, 2, 2, 2, 3}}, {"call sequence", call.File(), {1, 2, 9}},
      {"jump over a block", jump.File(), {1, 3}},  {"nested loop start", nestedLoop.File(), {1, 1, 2}},
      {"empty tape", TapeBuilder().File(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Walk(c.File), c.Played);
  }
}

TEST(TapeFlow, FlowThatWouldNeverEndStopsBeforeRepeating) {
  struct Case {
    const char* Name;
    Bytes File;
    std::vector<int> Played;
  };
  TapeBuilder back, self, loopZero, loopEnd, ret, selfCall, emptyCall, beforeStart, loopBack;
  Tone(Tone(back, 1), 2).Jump(-1);  // 1 2 (jump to 2) 2 ...
  Tone(self, 1).Jump(0);
  Tone(loopZero.Loop(0), 1).LoopEnd();
  Tone(loopZero, 2);
  Tone(loopEnd, 1).LoopEnd();
  Tone(loopEnd, 2);
  Tone(ret, 1).Raw(0x27, {});
  Tone(ret, 2);
  Tone(selfCall, 1).Raw(0x26, Call({0}));
  Tone(emptyCall.Raw(0x26, Call({})), 1);
  Tone(beforeStart, 1).Jump(-5);
  Tone(beforeStart, 2);
  // A loop of 2 whose blocks are played again and again by a jump back to
  // its start: the loop runs out once, then the walk comes back to where it
  // began.
  Tone(loopBack.Loop(2), 1).LoopEnd().Jump(-3);
  const Case cases[] = {
      {"jump back", back.File(), {1, 2}},
      {"jump to itself", self.File(), {1}},
      {"loop of 0 plays once", loopZero.File(), {1, 2}},
      {"loop end without start", loopEnd.File(), {1, 2}},
      {"return without call", ret.File(), {1, 2}},
      {"call of itself", selfCall.File(), {1}},
      {"call sequence without calls", emptyCall.File(), {1}},
      {"jump before block 1 ends the walk", beforeStart.File(), {1}},
      {"loop started again by a jump", loopBack.File(), {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Walk(c.File), c.Played);
  }
}

TEST(TapeFlow, StartsAtTheGivenBlock) {
  TapeBuilder b;
  Tone(Tone(Tone(b, 1), 2), 3);
  EXPECT_EQ(Walk(b.File(), 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(Walk(b.File(), 4), std::vector<int>{});
}

}  // namespace
