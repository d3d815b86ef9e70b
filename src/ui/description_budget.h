// How long the checksum scripts of one description pass of a tape window may
// run. Every data block may carry a checksum script, and a script that never
// ends runs until its stop function says so; with a bound per script, a tape
// of many such blocks would hold the window for minutes on every redescribe.
// So a whole pass shares one budget, and the desktop's Escape poll can end it
// sooner.
#pragma once

#include <cstdint>

#include "script/interpreter.h"
#include "tape/tapes.h"

// Polls (StopPollInterval instructions each) that one pass over tape may
// spend: a floor of DescriptionFloorPolls, plus 16 instructions for every
// byte of the image. Real checksum scripts take a few instructions per data
// byte, so they never run out. Once the budget is spent, the pass runs no
// further script (they fail unrun), so a pass over scripts that never end
// costs the budget and one more poll interval at most.
inline constexpr uint64_t DescriptionFloorPolls = 16;
uint64_t DescriptionPolls(const TTape& tape);

// The stop function of one pass: true once host (may be empty) answers true,
// or once the pass's budget is spent; after that every later poll of the
// pass answers true as well.
TStopPoll DescriptionStop(const TTape& tape, const TStopPoll& host);
