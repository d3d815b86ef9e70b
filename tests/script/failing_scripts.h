// Hand-assembled checksum scripts that never give a result, and the stop
// poll that ends a run of them quickly.
#pragma once

#include "script/interpreter.h"
#include "support/tape_builder.h"

inline const Bytes Forever = {20, 0, 0};                                              // JMP 0
inline const Bytes DivideByZero = {3, 0x10, 0, 1, 0, 0, 0, 0, 12, 0x00, 0, 0, 0, 1};  // MOV R1,0; DIV R0,R1

inline TStopPoll Bounded() { return StopAfterPolls(2); }
