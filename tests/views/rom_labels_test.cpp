// The ROM label table and its lookup.
#include "views/rom_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TEST(RomLabels, TableIsCompleteAndSorted) {
  // The lookup's binary search needs the order. Only 0x1E67 has two names;
  // any other repeated address (or an entry left empty) shows here.
  EXPECT_TRUE(std::is_sorted(RomLabels.begin(), RomLabels.end(),
                             [](const TRomLabel& a, const TRomLabel& b) { return a.Address < b.Address; }));
  // The sort check accepts equal neighbours, so repeats are gathered separately. In a sorted table
  // equal addresses are adjacent, and comparing each entry with the one before it finds them; an
  // address with three names would be listed twice.
  std::vector<uint16_t> repeated;
  for (size_t k = 1; k < RomLabels.size(); ++k)
    if (RomLabels[k].Address == RomLabels[k - 1].Address) repeated.push_back(RomLabels[k].Address);
  EXPECT_EQ(repeated, std::vector<uint16_t>{0x1E67});
  // In a sorted table this count is also the index of the first entry above the ROM part: entries
  // 0 to 1078 end at 0x386C, and entry 1079 begins the system variables at 0x5C00.
  const auto rom = std::count_if(RomLabels.begin(), RomLabels.end(),
                                 [](const TRomLabel& l) { return l.Address <= 0x386C; });
  EXPECT_EQ(rom, 1079);
  EXPECT_EQ(RomLabels[1078].Address, 0x386C);
  EXPECT_EQ(RomLabels[1079].Address, 0x5C00);
  EXPECT_EQ(RomLabels.back().Address, 0x5CB4);
  for (const TRomLabel& label : RomLabels) {
    SCOPED_TRACE(label.Address);
    EXPECT_GE(std::strlen(label.Name), 1u);
    EXPECT_LE(std::strlen(label.Name), 10u);
  }
}

TEST(RomLabels, Lookup) {
  // Only an exact address has a name. 0x0001 and 0x5C01 lie one past a labelled address, 0x386D
  // follows the last ROM label and 0xFFFF lies beyond the table; all four give an empty name. For
  // the doubly named 0x1E67 the lookup must settle on GO-TO-2.
  const std::pair<uint16_t, const char*> rows[] = {
      {0x0000, "START"},     {0x0008, "ERROR-1"}, {0x0010, "PRINT-A-1"}, {0x0018, "GET-CHAR"},
      {0x0020, "NEXT-CHAR"}, {0x0028, "FP-CALC"}, {0x0030, "BC-SPACES"}, {0x0038, "MASK-INT"},
      {0x0066, "RESET"},     {0x0D6B, "CLS"},     {0x5C00, "KSTATE"},    {0x5CB4, "P-RAMT"},
      {0x1E67, "GO-TO-2"},   {0x386C, "LAST"},    {0x2AEE, "DE,(DE+1)"}, {0x5C08, "LAST-K"},
      {0x5C36, "CHARS"},     {0x5C78, "FRAMES"},  {0x5C7B, "UDG"},       {0x5C92, "MEMBOT"},
      {0x5CB0, "NMIADD"},    {0x5CB2, "RAMTOP"},  {0x0001, ""},          {0x5C01, ""},
      {0xFFFF, ""},          {0x386D, ""},
  };
  for (const auto& [address, name] : rows) {
    SCOPED_TRACE(address);
    EXPECT_EQ(RomLabel(address), name);
  }
}

}  // namespace
