// The bodies of new blocks and the submenu positions that make them.
#include "tape/templates.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/growth.h"
#include "tape/tapes.h"

namespace {

using TBody = std::vector<uint8_t>;

// A 16-character custom info identification, padded with blanks.
TBody Identification(const char* name) {
  TBody id(16, ' ');
  for (size_t k = 0; name[k] != 0 && k < id.size(); ++k) id[k] = uint8_t(name[k]);
  return id;
}

TBody operator+(TBody a, const TBody& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The fixed part of a template's body, in front of any data bytes. Every
// template starts from zeros; only its non-zero fields are written here.
TBody FixedBody(int templateId) {
  switch (templateId) {
    case idPureData: {
      // The ROM's own timing per half-bit; whole bytes.
      TBody body(PureDataLayout::Data, 0);
      TBlockFieldWriter w(body);
      w.Set(PureDataLayout::ZeroPulse, StandardTiming::ZeroPulse);
      w.Set(PureDataLayout::OnePulse, StandardTiming::OnePulse);
      w.Set(PureDataLayout::UsedBits, 8);
      return body;
    }
    case idCswRecording: {
      // Rate and compression are placeholders that the CSW import replaces.
      TBody body(CswRecordingLayout::Data, 0);
      TBlockFieldWriter w(body);
      w.Set(CswRecordingLayout::SamplingRate, 45454);
      w.Set(CswRecordingLayout::Compression, 1);
      return body;
    }
    case idPureTone: return TBody(4, 0);
    case idPulseSequence: return TBody(1, 0);
    case idPause: return TBody(2, 0);  // a pause of 0 stops the tape
    case idSetSignalLevel: return TBody{1, 0, 0, 0, 0};
    case idGroupStart: return TBody(1, 0);
    case idGroupEnd: return {};
    case idLoopStart: return TBody{1, 0};
    case idLoopEnd: return {};
    case idStop48K: return TBody(4, 0);
    case idJump: return TBody(2, 0);
    case idSelectBlock: return TBody{1, 0, 0};
    case idCallSequence: return TBody(2, 0);
    case idReturn: return {};
    case idCustomInfo:
      // A decode info record with the default checksum settings and no scripts.
      return Identification("Decode info") + TBody{19, 0, 0, 0} +
             TBody{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                   0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
    case idTextDescription: return TBody(1, 0);
    case idArchiveInfo: return TBody{1, 0, 0};
    case idMessage: return TBody(2, 0);
    case idHardwareType: return TBody(1, 0);
    case tplPokes: return Identification("POKEs") + TBody{2, 0, 0, 0} + TBody{0, 0};
    default: throw std::invalid_argument("no block template for this ID");
  }
}

}  // namespace

int AddBlockIds(int position) {
  // Indexed by submenu position; separators count as positions.
  static constexpr std::array<int, 27> Ids = {
      idPureData,       // 0 "New data"
      tplDataFromFile,  // 1 "Data from file..."
      tplNone,
      idPureTone,        // 3
      idPulseSequence,   // 4
      idPause,           // 5
      idSetSignalLevel,  // 6
      tplNone,
      tplCsw,  // 8 "CSW recording..."
      tplNone,
      idGroupStart,    // 10
      idGroupEnd,      // 11
      idLoopStart,     // 12
      idLoopEnd,       // 13
      idStop48K,       // 14
      idJump,          // 15
      idSelectBlock,   // 16
      idCallSequence,  // 17
      idReturn,        // 18
      tplNone,
      idCustomInfo,  // 20 "Decode info"
      tplNone,
      idTextDescription,  // 22
      idArchiveInfo,      // 23
      idMessage,          // 24
      idHardwareType,     // 25
      tplPokes,           // 26 "Custom info POKEs"
  };
  return position >= 0 && position < int(Ids.size()) ? Ids[position] : tplNone;
}

int64_t TTape::AddBlock(int templateId, int64_t n) {
  const bool hasData = templateId == idPureData || templateId == idCswRecording;
  if (!hasData) n = 0;
  TBody fixed = FixedBody(templateId);
  // Pure data counts its bytes in a 3-byte field, a CSW block in a DWORD.
  const int64_t fieldMax = templateId == idPureData ? 0xFFFFFF : 0xFFFFFFFF - CswRecordingLayout::RestFields;
  if (n < 0 || n > fieldMax) throw std::invalid_argument("block template data length out of range");
  TBlockFieldWriter w(fixed);
  if (templateId == idPureData) w.Set(PureDataLayout::DataLength, uint32_t(n));
  if (templateId == idCswRecording)
    w.Set(CswRecordingLayout::RestLength, uint32_t(n + CswRecordingLayout::RestFields));

  const int64_t offset = int64_t(Image.size());
  const int64_t length = 1 + int64_t(fixed.size()) + n;
  CheckGrowth(*this, length);
  ReserveEntries(*this, 1);
  // The data bytes stay zero; the caller fills them.
  Image.insert(Image.end(), size_t(length), uint8_t{0});
  Image[offset] = uint8_t(templateId);
  std::copy(fixed.begin(), fixed.end(), Image.begin() + offset + 1);
  Blocks.push_back(TBlockEntry{int32_t(offset), int32_t(length)});
  ++LastBlock;
  return offset + 1;
}
