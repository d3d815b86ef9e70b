// RomLabel: binary search over the sorted label table.
#include "views/rom_labels.h"

#include <algorithm>

std::string_view RomLabel(uint16_t address) {
  // The last entry at the address wins, so that the address with two names
  // (GO-TO, GO-TO-2) answers with the name the ROM's jumps go to.
  const auto after = std::upper_bound(RomLabels.begin(), RomLabels.end(), address,
                                      [](uint16_t a, const TRomLabel& label) { return a < label.Address; });
  if (after == RomLabels.begin() || std::prev(after)->Address != address) return {};
  return std::prev(after)->Name;
}
