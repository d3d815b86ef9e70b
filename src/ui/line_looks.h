// The lines of a tape window over its tape and the looks kept beside it: how
// many blocks a line covers, the selection, and the editing of runs of
// blocks that keeps the looks in step with the blocks they belong to.
//
// Each edit below runs the tape's own primitive (tape/tapes.h) and moves,
// copies, inserts or removes the looks of the same blocks. Moved and copied
// blocks keep their flags (marks, collapse, selection); a copy's colour and
// size text are left for the next description pass. A failure of the tape's
// primitive leaves tape and looks as they were.
#pragma once

#include "tape/block_look.h"
#include "tape/tapes.h"

// Blocks covered by the line that starts at block i: 1, or the whole
// collapsed group or loop (up to the last block when it has no end).
int LineSpan(const TTape& tape, const TBlockLooks& looks, int i);
// The first block at or after i, stepping line by line, without bfSelected.
int NextUnselected(const TTape& tape, const TBlockLooks& looks, int i);

// TTape::DeleteBlocks, MoveBlocks, CopyBlocksWithin and InsertBlocksFrom
// with the looks. For InsertBlocksFrom, source may be tape (and sourceLooks
// looks).
void DeleteBlocks(TTape& tape, TBlockLooks& looks, int first, int count);
void MoveBlocks(TTape& tape, TBlockLooks& looks, int first, int p, int count);
int CopyBlocksWithin(TTape& tape, TBlockLooks& looks, int first, int p, int count);
int InsertBlocksFrom(TTape& tape, TBlockLooks& looks, const TTape& source, const TBlockLooks& sourceLooks,
                     int first, int count, int p);
