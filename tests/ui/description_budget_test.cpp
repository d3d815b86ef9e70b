// Checksum scripts that never end: one description pass shares one budget of
// stop polls, and the desktop's stop poll ends a pass at once.
#include "ui/description_budget.h"

#include "script/decode_record.h"
#include "support/tape_from_bytes.h"
#include "tape/describe.h"
#include "ui_fixture.h"

namespace {

// JMP 0: a checksum script that loops for ever.
const Bytes EndlessScript = {20, 0, 0};
constexpr int DataBlocks = 40;

// A group whose Decode info record checks every data block after it with
// the endless script; the group stays open to the end of the tape.
TapeBuilder EndlessChecks() {
  TapeBuilder builder;
  builder.Group("g").Custom("Decode info", DecodeRecord({.ChecksumScript = EndlessScript}));
  for (int k = 0; k < DataBlocks; ++k) builder.PureData({1, 2, 3, uint8_t(k)});
  return builder;
}

}  // namespace

TEST_F(UiTest, ADescriptionPassSharesOneBudgetOfScriptPolls) {
  TTapeWindow& w = form.LeftWindow;
  form.ScriptStop = [] { return true; };  // a quick load
  Open(w, EndlessChecks());
  uint64_t polls = 0;
  const uint64_t budget = DescriptionPolls(w.Tape);
  // Past the budget the host gives up as well, so that a pass without a
  // budget fails this test soon instead of running for minutes.
  form.ScriptStop = [&] { return ++polls > budget + 2; };

  w.Redescribe(true);
  EXPECT_GT(polls, 0u);
  EXPECT_LE(polls, budget);
  for (int b = 3; b <= w.Tape.LastBlock; ++b) EXPECT_EQ(w.Look(b).Color, clRed) << b;
}

TEST_F(UiTest, TheHostsStopEndsTheWholePass) {
  TTapeWindow& w = form.RightWindow;
  int polls = 0;
  form.ScriptStop = [&] {
    ++polls;
    return true;
  };
  Open(w, EndlessChecks());
  w.Redescribe(true);
  // Every later script of a pass stops without asking again.
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(w.Look(3).Color, clRed);

  // A block appended at the end of the group is checked with the same stop.
  TTape extra;
  ASSERT_EQ(LoadBytes(extra, TapeBuilder().PureData({9, 9}).File()), 0);
  w.Tape.InsertBlocksFrom(extra, 1, 1, 0);
  w.AddLastBlock();
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(w.Look(w.Tape.LastBlock).Color, clRed);
}
