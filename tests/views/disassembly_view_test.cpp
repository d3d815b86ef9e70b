// The part of the Start/Length range that the "Disassembly" view lists.
#include "views/disassembly_view.h"

#include <gtest/gtest.h>

#include "support/expect_throw_msg.h"

namespace {

// Offset counts bytes from the lowest address of the data, for reversed data too. Address is where
// the first listed byte lies, and Count is 0 if nothing is covered.
struct TRangeCase {
  const char* Name;
  int64_t VisibleLength;
  int32_t BaseAddress;
  bool Reverse;
  int32_t DisStart, DisLength;
  int64_t Offset, Count;
  uint16_t Address;
};

TEST(DisassemblyRange, CoveredPartOfTheRange) {
  // Reversed data ends at the base address: 20 bytes down from 10 cover 65527 to 10 across the
  // wrap. A start at 65530 is therefore offset 3, and a start at 0 is offset 9 with 11 bytes left.
  const TRangeCase cases[] = {
      {"whole data", 100, 32768, false, 32768, 4096, 0, 100, 32768},
      {"inside the data", 100, 32768, false, 32800, 10, 32, 10, 32800},
      {"starting below the data", 100, 32768, false, 30000, 3000, 0, 100, 32768},
      {"ending before the data", 100, 32768, false, 30000, 2768, 0, 0, 0},
      {"starting after the data", 100, 32768, false, 32868, 10, 0, 0, 0},
      {"empty length", 100, 32768, false, 32768, 0, 0, 0, 0},
      {"data past 65535", 100, 65500, false, 65500, 100, 0, 100, 65500},
      {"reversed, whole data", 100, 32867, true, 32768, 4096, 0, 100, 32768},
      {"reversed, start below the data", 100, 32867, true, 32000, 900, 0, 100, 32768},
      {"reversed, inside", 100, 32867, true, 32800, 5, 32, 5, 32800},
      {"reversed, wrapping below 0", 20, 10, true, 65530, 16, 3, 16, 65530},
      {"reversed, wrapping, start at 0", 20, 10, true, 0, 100, 9, 11, 0},
      {"reversed, above the data", 100, 32867, true, 40000, 100, 0, 0, 0},
  };
  for (const TRangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDisassemblyRange range =
        DisassemblyRange(c.VisibleLength, c.BaseAddress, c.Reverse, c.DisStart, c.DisLength);
    EXPECT_EQ(range.Count, c.Count);
    // Offset and Address aren't checked for an empty range.
    if (c.Count == 0) continue;
    EXPECT_EQ(range.Offset, c.Offset);
    EXPECT_EQ(range.Address, c.Address);
  }
}

TEST(DisassemblyRange, ListingOfReversedData) {
  const TDisOptions hex{.Radix = TRadix{true}};
  // Loaded downwards from 0x0001: the bytes lie at 0xFFFE, 0xFFFF, 0x0000, 0x0001.
  const std::vector<uint8_t> data = {0x3E, 0x07, 0x18, 0xFE};
  // The vector is already in ascending address order, so 3E lies at FFFE. The JR at 0000 jumps to
  // 0 + 2 - 2, itself.
  EXPECT_EQ(DisassemblyListing(data, 0x0001, true, 0xFFFE, 4, hex),
            (std::vector<std::string>{"FFFE  LD A,07", "0000  JR 0000"}));
  // 0x0002 is just above the base address, the highest one the data occupies.
  EXPECT_TRUE(DisassemblyListing(data, 0x0001, true, 0x0002, 4, hex).empty());
}

}  // namespace
