// What a PZX file cannot hold of a tape: blocks that play nothing and have
// no PZX counterpart, named before the tape is saved as PZX.
#include <algorithm>
#include <string>
#include <vector>

#include "signal/pzx_write.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"

namespace {

std::string LostBlockName(const TTape& tape, int i, bool& archiveSeen) {
  const TBlockFields f(tape, i);
  switch (tape.BlockId(i)) {
    case idHardwareType: return "Hardware type";
    case idEmulationInfo: return "Emulation info";
    case idSelectBlock: return "Select block";
    case idSnapshot: return "Snapshot";
    case idC64RomData:
    case idC64TurboData: return "C64 data";
    case idArchiveInfo:
      // Only the first goes into the header.
      if (!archiveSeen) {
        archiveSeen = true;
        return "";
      }
      return "Archive info after the first";
    case idCustomInfo: {
      const std::span<const uint8_t> id = f.Bytes(0, 16);
      std::string name(id.begin(), id.end());
      name.erase(name.find_last_not_of(' ') + 1);
      return name.empty() ? "Custom info" : name;
    }
    default: return "";
  }
}

}  // namespace

std::string PzxLossWarning(const TTape& tape) {
  std::vector<std::string> names;
  bool archiveSeen = false;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    const std::string name = LostBlockName(tape, i, archiveSeen);
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  if (names.empty()) return "";
  std::string text = "PZX cannot hold these blocks, which are left out: ";
  for (size_t k = 0; k < names.size(); ++k) text += (k > 0 ? ", " : "") + names[k];
  return text + ".";
}
