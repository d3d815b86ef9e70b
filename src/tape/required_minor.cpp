// The lowest TZX 1.x minor version that defines every block of
// a tape, and whether the tape holds blocks that 1.20 deprecates.
#include <algorithm>
#include <cstring>
#include <string>

#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/consistency.h"

namespace {

// Archive info: the text types 5 to 8 (origin, price, ...) came with 1.12;
// type 4 and multi-line texts with 1.10. Only looked at while they can still
// raise the version.
void ArchiveInfoNeeds(const TBlockFields& f, int& v) {
  using namespace ArchiveInfoLayout;
  const int strings = int(f.Get(StringCount));
  int64_t at = Strings;
  for (int k = 0; k < strings && v < 12; ++k) {
    const int type = int(f.Get(at, EntryType));
    const int length = int(f.Get(at, EntryLength));
    if (type >= 5 && type <= 8) {
      v = 12;
    } else if (v < 10) {
      const std::span<const uint8_t> text = f.Bytes(at + EntryText, length);
      if (type == 4 || std::find(text.begin(), text.end(), 13) != text.end()) v = 10;
    }
    // Entries vary in length, so the next one is found only by stepping over this one's text.
    at += EntryText + length;
  }
}

// Each entry is EntrySize bytes, its type first and its id second. A type 0 id of 27 raises v to
// at least 12, 28 to 13 and 30 to 20; ids are tested from the highest down, so the first match
// decides.
void HardwareTypeNeeds(const TBlockFields& f, int& v) {
  using namespace HardwareTypeLayout;
  const int entries = int(f.Get(EntryCount));
  for (int k = 0; k < entries; ++k) {
    const int type = f.Byte(Entries + EntrySize * k);
    const int id = f.Byte(Entries + EntrySize * k + 1);
    if (type == 0) {
      if (id >= 30)
        v = 20;
      else if (id >= 28)
        v = std::max(v, 13);
      else if (id >= 26)
        v = std::max(v, 12);
      else if (id >= 21)
        v = std::max(v, 2);
    } else if ((type == 1 && id >= 18) || ((type == 2 || type == 3) && id >= 6) ||
               ((type == 6 || type == 11) && id >= 3)) {
      v = 20;
    }
  }
}

void CustomInfoNeeds(const TBlockFields& f, int& v, bool& deprecated) {
  const std::string id = f.Text(0, 16);
  // The size test comes first so that memcmp never reads past a text shorter than 16 bytes.
  auto is = [&id](const char* name) { return id.size() == 16 && std::memcmp(id.data(), name, 16) == 0; };
  if (is("Decode info     ")) {
    v = 20;
  } else if (is("ZX-Edit document") || is("Picture         ")) {
    deprecated = true;
    v = std::max(v, 12);
  } else if (is("Instructions    ") || is("Spectrum Screen ")) {
    deprecated = true;
    v = std::max(v, 10);
  } else if (is("POKEs           ")) {
    v = std::max(v, 10);
  } else {
    // An id that matches no name above, or is too short, still asks for at least 1.
    v = std::max(v, 1);
  }
}

}  // namespace

TVersionNeed RequiredMinor(TTape& tape) {
  int v = 0;
  bool deprecated = false;
  // Stops early only when both answers are final: 20 is the highest version set here, and
  // deprecated never goes back to false.
  for (int i = 1; i <= tape.LastBlock && (v < 20 || !deprecated); ++i) {
    const TBlockFields f(tape, i);
    switch (tape.BlockId(i)) {
      case idC64RomData:
      case idC64TurboData:
        deprecated = true;
        v = std::max(v, 13);
        break;
      case idCswRecording:
      case idGeneralizedData:
      case idSetSignalLevel: v = 20; break;
      case idLoopStart:
      case idLoopEnd:
      case idCallSequence:
      case idReturn:
      case idSelectBlock: v = std::max(v, 10); break;
      case idStop48K: v = std::max(v, 12); break;
      case idArchiveInfo:
        // Archive info raises v to 12 at most, so from 12 on its texts need no reading.
        if (v < 12) ArchiveInfoNeeds(f, v);
        break;
      case idHardwareType: HardwareTypeNeeds(f, v); break;
      case idEmulationInfo: deprecated = true; break;
      case idCustomInfo: CustomInfoNeeds(f, v, deprecated); break;
      case idSnapshot:
        deprecated = true;
        v = std::max(v, 10);
        break;
      default: break;
    }
  }
  // The result also goes into the tape's own header, where byte 9 is the minor version after the
  // signature, end marker and major version. A call therefore changes the image; a tape without
  // blocks gets 0.
  tape.Image[9] = uint8_t(v);
  return {v, deprecated};
}
