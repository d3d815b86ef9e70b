#include "script/fix_checksum.h"

#include "script/checksum.h"
#include "script/decode_info.h"
#include "tape/catalogue.h"

namespace {

bool IsFixable(const TTape& tape, int block) {
  if (block < 1 || block > tape.LastBlock) return false;
  const uint8_t id = tape.BlockId(block);
  return id == idStandardSpeed || id == idTurboSpeed || id == idPureData;
}

// The fix of one block whose record (found) and checksum (params) are known.
bool FixUnder(TTape& tape, int block, const TDecodeInfoRef& found, const TChecksumParams& params) {
  if (found.Index != 0 && (ReadDecodeInfo(tape, found.Index)->Options & optGroupChecksum) != 0) return false;
  if (!params.Script.empty()) return false;
  const std::span<const uint8_t> data = BlockData(tape, block);
  const TChecksumVerdict verdict = VerifyXorChecksum(data, params.Size, params.Pos, XorOfBytes(data));
  // No expected value: no checksum, or its position lies outside the data.
  if (verdict.Passed || !verdict.HasExpected) return false;
  const int64_t length = static_cast<int64_t>(data.size());
  const int64_t at = params.Pos < 0 ? params.Pos + length : params.Pos;
  tape.Image[size_t(tape.LocateData(block).DataOffset + at)] = static_cast<uint8_t>(verdict.Expected);
  return true;
}

}  // namespace

bool FixXorChecksum(TTape& tape, int block) {
  if (!IsFixable(tape, block)) return false;
  const TDecodeInfoRef found = FindDecodeInfo(tape, block);
  return FixUnder(tape, block, found, ChainedChecksum(tape, found.Index));
}

int FixXorChecksums(TTape& tape, std::span<const int> blocks) {
  // Fixing changes checksum bytes only, so the records found before hold.
  const std::vector<TDecodeInfoRef> refs = FindDecodeInfoAll(tape);
  int fixed = 0;
  int paramsOf = -1;  // the record whose checksum params are at hand
  TChecksumParams params;
  for (const int block : blocks) {
    if (!IsFixable(tape, block)) continue;
    const TDecodeInfoRef& found = refs[size_t(block)];
    // Blocks under one record come together; its chain is looked up once.
    if (found.Index != paramsOf) {
      params = ChainedChecksum(tape, found.Index);
      paramsOf = found.Index;
    }
    if (FixUnder(tape, block, found, params)) ++fixed;
  }
  return fixed;
}

std::string FixedChecksumsText(int count) {
  if (count == 0) return "No checksum to fix";
  return "Fixed the checksum of " + std::to_string(count) + (count == 1 ? " block" : " blocks");
}
