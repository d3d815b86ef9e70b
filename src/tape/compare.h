// Comparing blocks and whole tapes under the status bar's compare modes
// (TSettings::BlockCompareMode, TSettings::TapeCompareMode), and the compare marks that record the
// outcome in the low two bits of each block look's Flags (tape/block_look.h),
// for the tape windows to colour while their compare view is on. The looks
// passed are made to reach every block of their tape.
//
// Nothing here reads outside a block: the data of a damaged block is taken
// only as far as the block reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tape/block_look.h"
#include "tape/settings.h"
#include "tape/tapes.h"

// True when block i of tape matches block j of other (which may be tape
// itself) under the block compare mode blockMode: data only (0), data and timings (1), or
// every byte (2). Information and flow blocks always compare every byte.
bool BlocksMatch(const TTape& tape, int i, const TTape& other, int j, int blockMode);

// Marks each block of other (in otherLooks) cmMatch when it matches block i
// of tape (under blockMode) and cmNone when not; block i itself is passed
// over when other is tape (and otherLooks then is looks). Then block i is
// marked (in looks) cmMatch when anything matched, cmNone when nothing did
// and clearIfNone is set, and keeps its mark otherwise. Returns the number of
// matching blocks of other.
int FindMatches(const TTape& tape, TBlockLooks& looks, int i, const TTape& other, TBlockLooks& otherLooks,
                bool clearIfNone, int blockMode);

// Lines up the blocks of left and right taken into the comparison by
// the tape compare mode (data blocks only, all but metadata, all blocks), greedily
// from the front. Blocks with a counterpart are marked cmNone, blocks without
// one cmDiffer, blocks left out cmSkipped (in leftLooks and rightLooks).
// True when the blocks taken match one to one in order.
bool CompareWith(const TTape& left, TBlockLooks& leftLooks, const TTape& right, TBlockLooks& rightLooks,
                 const TSettings& settings);

// A fingerprint of what CompareWith looks at in tape under the settings'
// compare modes: two tapes that compare equal have the same one, so that
// many tapes are sorted into candidates for equality without comparing every
// pair (tapes with the same one are still compared to be told equal). None
// when a block taken into the comparison matches no block in the block
// mode: such a tape equals no tape, itself included.
std::optional<size_t> TapeFingerprint(const TTape& tape, const TSettings& settings);

// True when the tape holds a block that a comparison of data blocks only
// takes (data, direct recording or CSW recording).
bool HasDataBlocks(const TTape& tape);

// The compare mark of a block (cmNone .. cmSkipped).
inline uint32_t CompareMark(const TBlockLook& look) { return look.Flags & cmMask; }
// Sets the compare mark and leaves the other flag bits alone.
inline void SetCompareMark(TBlockLook& look, uint32_t mark) {
  look.Flags = (look.Flags & ~uint32_t(cmMask)) | (mark & cmMask);
}

// The colour of a block's line in the compare view, 0xRRGGBB: the look's own
// Color when it carries no mark, green for cmMatch, purple for cmDiffer and
// silver for cmSkipped.
uint32_t CompareViewColor(const TBlockLook& look);

// The report of a tape comparison with the given outcome, worded by the
// compare modes: "Data of the tapes are the same/different" for data blocks
// only, "The tapes are identical" / "The tapes differ" for every byte of all
// blocks, "The tapes are equal" / "The tapes differ" otherwise.
std::string CompareMessage(bool equal, const TSettings& settings);
