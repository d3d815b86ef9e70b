// Program-wide settings switched from the main window's status bar. They last
// for the run and are never stored.
#pragma once

// Tape comparison of two blocks: 0 data only, 1 data and timings, 2 data,
// timings and pauses.
extern int BlockCompareMode;
// Tape comparison of two tapes: 0 data blocks only, 1 all blocks but metadata,
// 2 all blocks.
extern int TapeCompareMode;
// True while tapes may be edited; false disables every editing command.
extern bool EditingUnlocked;
// True: rendered samples pass through the MIC output model; false: square wave.
extern bool MicEmulation;
