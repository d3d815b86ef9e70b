// The text of the Data Window's "BASIC listing" view: the program from the
// PROG address, a rule, and the variables from the VARS address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "views/basic.h"

// Where the visible data lies in memory.
struct TMemoryImage {
  const uint8_t* Bytes = nullptr;  // the visible bytes
  int64_t Length = 0;              // how many there are
  int32_t BaseAddress = 0;         // 0..65535
  bool ReverseOrder = false;       // loaded downwards: Bytes[0] lies at BaseAddress - Length + 1
};

// Index in the visible bytes where the area that starts at `address` begins
// and how many bytes of it to list (up to the end of the data or of memory);
// a count of 0 or less means nothing to list.
struct TArea {
  int64_t Index = 0;
  int64_t Count = 0;
};
TArea AreaAt(const TMemoryImage& memory, int32_t address);

// The view's lines: the program listing, a line of 91 "=", "Variables:", then
// the variables or "none".
std::vector<std::string> BasicViewLines(const TMemoryImage& memory, int32_t progAddress, int32_t varsAddress,
                                        const TBasicOptions& options);
