// The settings switched from the main window's status bar. They last for the
// run and are never stored. One value is owned by the main form model and one
// by each command-line command, and passed to what reads it.
#pragma once

#include "tape/auxproc.h"

struct TSettings {
  // The display radix of every number the user sees or types: false = decimal.
  bool ShowHex = false;
  // Tape comparison of two blocks: 0 data only, 1 data and timings, 2 data,
  // timings and pauses.
  int BlockCompareMode = 0;
  // Tape comparison of two tapes: 0 data blocks only, 1 all blocks but
  // metadata, 2 all blocks.
  int TapeCompareMode = 0;
  // True while tapes may be edited; false disables every editing command.
  bool EditingUnlocked = true;
  // True: rendered samples pass through the MIC output model; false: square wave.
  bool MicEmulation = true;

  TRadix Radix() const { return TRadix{ShowHex}; }
};
