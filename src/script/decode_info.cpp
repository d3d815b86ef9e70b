#include "script/decode_info.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/describe.h"

namespace {

using namespace DecodeInfoLayout;
constexpr int64_t RecordStart = CustomInfoLayout::Info;

// A record as it lies in the image; the scripts point into the image.
struct TRecordView {
  TDecodeInfo Fields;  // without the scripts
  std::span<const uint8_t> ChecksumScript;
  std::span<const uint8_t> DecryptScript;
};

// The record of block i, when it is a Decode info block whose stored length
// holds every field that its own values call for.
std::optional<TRecordView> ViewRecord(const TTape& tape, int i) {
  if (i <= 0 || i > tape.LastBlock || tape.BlockId(i) != idCustomInfo) return std::nullopt;
  const TBlockFields block(tape, i);
  using namespace CustomInfoLayout;
  if (!block.Has(0, RecordStart) || std::memcmp(block.Bytes(Identification, IdentificationSize).data(),
                                                DecodeInfoIdentification, IdentificationSize) != 0)
    return std::nullopt;
  // The record ends at its length field or at the block's end, whichever
  // comes first, so a length field that claims more is never believed.
  const TBlockFields r(block.Bytes(RecordStart, block.Get(InfoLength)));
  if (!r.Has(0, FixedSize)) return std::nullopt;
  TRecordView view;
  TDecodeInfo& f = view.Fields;
  f.Options = uint8_t(r.Get(Options));
  f.BaseAddress = static_cast<int32_t>(r.Get(BaseAddress));
  f.FlagCount = uint8_t(r.Get(FlagCount));
  f.DecryptLength = static_cast<int32_t>(r.Get(DecryptLength));
  f.ChecksumSize = uint8_t(r.Get(ChecksumSize));
  int64_t next = FixedSize;
  if (f.HasChecksumInfo()) {
    if (!r.Has(next, ChecksumInfoSize)) return std::nullopt;
    f.ChecksumPos = static_cast<int32_t>(r.Get(next, ChecksumPos));
    const int64_t scriptLength = r.Get(next, ChecksumScriptLength);
    next += ChecksumInfoSize;
    if (!r.Has(next, scriptLength)) return std::nullopt;
    view.ChecksumScript = r.Bytes(next, scriptLength);
    next += scriptLength;
  }
  if (f.DecryptLength > 0) {
    if (!r.Has(next, f.DecryptLength)) return std::nullopt;
    view.DecryptScript = r.Bytes(next, f.DecryptLength);
  }
  return view;
}

std::vector<uint8_t> Copy(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

std::vector<uint8_t> DecodeInfoRecord(const TDecodeInfo& record) {
  const bool checksumInfo = record.HasChecksumInfo();
  std::vector<uint8_t> bytes(size_t(FixedSize + (checksumInfo ? ChecksumInfoSize : 0)), 0);
  TBlockFieldWriter w(bytes);
  w.Set(Options, record.Options);
  w.Set(BaseAddress, uint32_t(record.BaseAddress));
  w.Set(FlagCount, record.FlagCount);
  w.Set(DecryptLength, uint32_t(record.DecryptLength));
  w.Set(ChecksumSize, record.ChecksumSize);
  if (checksumInfo) {
    w.Set(FixedSize, ChecksumPos, uint32_t(record.ChecksumPos));
    w.Set(FixedSize, ChecksumScriptLength, uint32_t(record.ChecksumScript.size()));
    bytes.insert(bytes.end(), record.ChecksumScript.begin(), record.ChecksumScript.end());
  }
  if (record.DecryptLength > 0)
    bytes.insert(bytes.end(), record.DecryptScript.begin(), record.DecryptScript.end());
  return bytes;
}

// The blocks whose colour comes from their checksum are the ones records
// apply to.
bool IsDecodableBlock(uint8_t id) { return IsChecksummedBlock(id); }

bool IsDecodeInfo(const TTape& tape, int i) { return ViewRecord(tape, i).has_value(); }

std::optional<TDecodeInfo> ReadDecodeInfo(const TTape& tape, int i) {
  std::optional<TRecordView> view = ViewRecord(tape, i);
  if (!view) return std::nullopt;
  TDecodeInfo record = std::move(view->Fields);
  record.ChecksumScript = Copy(view->ChecksumScript);
  record.DecryptScript = Copy(view->DecryptScript);
  return record;
}

TDecodeInfoRef FindDecodeInfo(const TTape& tape, int block) {
  int record = 0;
  int data = 0;
  bool atGroupStart = false;
  for (int k = block - 1; k > 0; --k) {
    const uint8_t id = tape.BlockId(k);
    if (record == 0 && IsDecodeInfo(tape, k)) record = k;
    if (data == 0 && IsDecodableBlock(id)) data = k;
    if (id == idGroupStart) {
      atGroupStart = true;
      break;
    }
    if (id == idGroupEnd) break;
    // Outside a group a record further down can no longer apply once a data
    // block lies between; the scan only goes on to learn whether a Group
    // start makes the whole stretch one group.
  }
  const bool direct = record > data;
  if (atGroupStart) return {record, direct};
  return {direct ? record : 0, direct};
}

std::vector<TDecodeInfoRef> FindDecodeInfoAll(const TTape& tape) {
  // The nearest record and data block since the last group boundary, and
  // whether that boundary opened a group: what the backward scan of
  // FindDecodeInfo finds from each block.
  std::vector<TDecodeInfoRef> refs(size_t(tape.LastBlock) + 1);
  int record = 0;
  int data = 0;
  bool inGroup = false;
  for (int b = 1; b <= tape.LastBlock; ++b) {
    const bool direct = record > data;
    refs[size_t(b)] = {inGroup || direct ? record : 0, direct};
    const uint8_t id = tape.BlockId(b);
    if (id == idGroupStart || id == idGroupEnd) {
      record = data = 0;
      inGroup = id == idGroupStart;
      continue;
    }
    if (IsDecodeInfo(tape, b)) record = b;
    if (IsDecodableBlock(id)) data = b;
  }
  return refs;
}

int PrevDecodeInfo(const TTape& tape, int index) {
  for (int k = std::min(index, tape.LastBlock + 1) - 1; k > 0; --k)
    if (IsDecodeInfo(tape, k)) return k;
  return 0;
}

TChecksumParams ChainedChecksum(const TTape& tape, int record) {
  for (int d = record; d != 0; d = PrevDecodeInfo(tape, d)) {
    const std::optional<TRecordView> view = ViewRecord(tape, d);
    if (!view) break;
    if (view->Fields.ChecksumSize == UsePreviousChecksum) continue;
    TChecksumParams params;
    params.Size = view->Fields.ChecksumSize;
    if (params.Size != 0) {
      params.Pos = view->Fields.ChecksumPos;
      params.Script = Copy(view->ChecksumScript);
    }
    return params;
  }
  return {};
}

TDecodeSettings ResolveDecodeSettings(const TTape& tape, int block) {
  TDecodeSettings settings;
  const TDecodeInfoRef found = FindDecodeInfo(tape, block);
  if (found.Index == 0) return settings;
  const TRecordView first = *ViewRecord(tape, found.Index);
  if (found.DirectlyPrecedes && first.Fields.BaseAddress > 0) settings.BaseAddress = first.Fields.BaseAddress;
  settings.ReverseOrder = (first.Fields.Options & optReverseOrder) != 0;
  settings.FlipBytes = (first.Fields.Options & optFlipBytes) != 0;
  settings.GroupChecksum = (first.Fields.Options & optGroupChecksum) != 0;
  settings.Checksum = ChainedChecksum(tape, found.Index);
  bool flagOpen = true;
  bool decryptOpen = true;
  for (int d = found.Index; d != 0 && (flagOpen || decryptOpen); d = PrevDecodeInfo(tape, d)) {
    const TRecordView view = *ViewRecord(tape, d);
    if (flagOpen && view.Fields.FlagCount != UsePreviousFlagCount) {
      settings.FlagCount = view.Fields.FlagCount;
      flagOpen = false;
    }
    if (decryptOpen && view.Fields.DecryptLength >= 0) {
      settings.DecryptScript = Copy(view.DecryptScript);
      decryptOpen = false;
    }
  }
  if (!settings.DecryptScript.empty()) settings.ReverseOrder = false;
  return settings;
}
