// The playing time of a tape.
#pragma once

#include "tape/tapes.h"

// T-states (3 500 000 a second) the tape plays from block start, closing
// second included: the sum of every played block's pulses and pauses, walked in
// playing order (jumps, loops, calls and returns followed as the pulse walker
// follows them, see tape_flow.h). The walk always ends: a flow that would
// never end counts each block of its repeating part once. An empty tape lasts
// 3 500 000.
double TapeLength(const TTape& tape, int32_t start = 1);

// T-states block i plays each time the walk comes to it (0 for blocks that
// play nothing).
double BlockLength(const TTape& tape, int32_t i);
