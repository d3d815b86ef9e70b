// The two steps every primitive that grows a tape takes before it changes
// anything, so that a refused or failed edit leaves Image and Blocks as they
// were: the size check, and room for the new block entries (inserting
// entries into reserved room only moves, which cannot throw). Growing Image
// itself is one vector insert, which either succeeds or changes nothing.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tape/errors.h"
#include "tape/tapes.h"

// Throws ETapeTooLarge when adding added bytes would take the image past the
// tape's ImageLimit.
inline void CheckGrowth(const TTape& tape, int64_t added) {
  if (added > 0 && static_cast<int64_t>(tape.Image.size()) > tape.ImageLimit - added) throw ETapeTooLarge();
}

// Makes room for count more entries in Blocks (growing geometrically, so that
// adding blocks one by one stays linear). May throw std::bad_alloc.
inline void ReserveEntries(TTape& tape, int count) {
  const size_t needed = tape.Blocks.size() + static_cast<size_t>(count);
  if (needed <= tape.Blocks.capacity()) return;
  tape.Blocks.reserve(std::max(needed, tape.Blocks.capacity() * 2));
}
