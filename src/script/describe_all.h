// The description pass of a tape window: every block's line text, size text
// and colour, with data blocks coloured by their checksum (black when it
// verifies, red when not) under the tape's Decode info records, including the
// checksums that cover a whole group.
//
// Lives with the scripts because the checksum verdicts need the script
// machine; the per-block texts come from tape/describe.h.
#pragma once

#include <string>
#include <vector>

#include "script/interpreter.h"
#include "tape/block_look.h"
#include "tape/tapes.h"

// Sets descriptions to one line text per block (entry i - 1 for block i),
// and the SizeText, Color and bfGroupChecksum flag of every block's look (the
// looks made to reach every block; their other flags kept). Checksum
// scripts run on machine with stop as their stop function (empty: the
// machine's bound).
void DescribeAll(TScriptMachine& machine, const TTape& tape, std::vector<std::string>& descriptions,
                 TBlockLooks& looks, TRadix radix, const TStopPoll& stop = {});

// Re-describes block i after an edit of that block alone: its description and
// its look's size text, and for a data block its checksum colour from the record that
// applies to it. When a group checksum covers the block, runs DescribeAll for
// the whole tape and returns true (every description may have changed);
// otherwise returns false. Grows descriptions to LastBlock entries if needed.
bool RedescribeBlock(TScriptMachine& machine, const TTape& tape, int i,
                     std::vector<std::string>& descriptions, TBlockLooks& looks, TRadix radix,
                     const TStopPoll& stop = {});
