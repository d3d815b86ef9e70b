// What the "Disassembly" view lists: the part of the range [DisStart,
// DisStart + DisLength) that the visible data covers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "views/disassembly.h"

// The covered part of the range: Count bytes from VisibleData[Offset], the
// first at Address. Count is 0 when the data covers nothing of the range.
struct TDisassemblyRange {
  int64_t Offset = 0;
  int64_t Count = 0;
  uint16_t Address = 0;
};

// The covered part of [disStart, disStart + disLength) for visible data of
// visibleLength bytes. Without reverse order the data lies at baseAddress and
// up; with it, it ends at baseAddress (VisibleData[0] lies at baseAddress -
// visibleLength + 1), and a range starting above baseAddress is taken as
// lying 65536 lower.
TDisassemblyRange DisassemblyRange(int64_t visibleLength, int32_t baseAddress, bool reverseOrder,
                                   int32_t disStart, int32_t disLength);

// The view's lines: the listing of the covered part of the range (none when
// nothing is covered).
std::vector<std::string> DisassemblyListing(std::span<const uint8_t> visibleData, int32_t baseAddress,
                                            bool reverseOrder, int32_t disStart, int32_t disLength,
                                            const TDisOptions& options);
