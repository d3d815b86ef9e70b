// Reading a PZX file into a tape whose blocks play exactly the file's
// pulses: every duration to the T-state, every level.
//
// PULS becomes Pure tone and Pulse sequence blocks; DATA a Standard speed,
// Turbo speed or Pure data block when every bit is two equal pulses (with
// the PULS before it as pilot and sync where they fit), else a Generalized
// data block, so that the bytes stay readable; PAUS a Pause block where the
// walker's pause shaping gives the same signal, else pulses; a pause that
// follows a data block's tail becomes the block's pause. PZXT gives an
// Archive info, BRWS a Text description, STOP a Stop the tape (if in 48K
// mode) block. Set signal level blocks go where a toggle (or, for a data
// symbol whose first pulse keeps the level, no toggle) would give the wrong
// level.
#pragma once

#include <cstdint>
#include <span>

#include "tape/tape_read.h"
#include "tape/tapes.h"

// Appends the blocks of the PZX file held in file to tape (a new tape),
// whose image may not grow beyond imageLimit bytes. Returns Loaded, or a
// warning (PzxNewerMinor, PzxSkippedBlocks; Truncated when a block is cut
// short or damaged: the blocks before it stay), or a failure (NotPzx when
// the file does not begin with a PZXT block, PzxWrongMajor, ReadError when
// the tape would be too large). Never reads outside file.
TLoadCode ReadPzx(TTape& tape, std::span<const uint8_t> file, int64_t imageLimit);
