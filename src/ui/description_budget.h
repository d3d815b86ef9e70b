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
// byte, so they never run out. Once the budget is spent, every later script
// of the pass stops at its first poll: a pass over n scripts that never end
// costs at most the budget plus n poll intervals (a script is only asked
// after its first interval), instead of a whole per-script bound each.
inline constexpr uint64_t DescriptionFloorPolls = 16;
uint64_t DescriptionPolls(const TTape& tape);

// The stop function of one pass: true once host (may be empty) answers true,
// or once the pass's budget is spent; after that every later poll of the
// pass answers true as well.
TStopPoll DescriptionStop(const TTape& tape, const TStopPoll& host);
