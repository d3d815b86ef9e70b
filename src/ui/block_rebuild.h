// The commit's reading of the editor panel: every field the layout of a block
// shows, parsed and checked, and the block's new ID and body built from them.
// Nothing here changes the tape; block_commit.cpp writes the result.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tape/tapes.h"
#include "ui/block_panel.h"

// A block as the commit rewrites it: its ID (a data block may change type)
// and its whole new body.
struct TRebuiltBlock {
  uint8_t Id = 0;
  std::vector<uint8_t> Body;
};

// True for the data block types the block-type list converts between:
// Standard speed, Turbo speed, Pure data and Generalized data.
bool IsConvertibleDataBlock(uint8_t id);

// The new block for block of tape from the panel's fields; nothing for the
// blocks the commit does not write. Throws EConvertError (a field that does
// not parse or breaks a rule) or EAssemblyError (a script) with the message.
std::optional<TRebuiltBlock> RebuildBlock(const TBlockPanel& panel, const TTape& tape, int block);
