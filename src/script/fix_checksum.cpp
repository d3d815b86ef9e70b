#include "script/fix_checksum.h"

#include "script/checksum.h"
#include "script/decode_info.h"
#include "tape/catalogue.h"

bool FixXorChecksum(TTape& tape, int block) {
  if (block < 1 || block > tape.LastBlock) return false;
  const uint8_t id = tape.BlockId(block);
  if (id != idStandardSpeed && id != idTurboSpeed && id != idPureData) return false;
  const TDecodeInfoRef found = FindDecodeInfo(tape, block);
  if (found.Index != 0 && (ReadDecodeInfo(tape, found.Index)->Options & optGroupChecksum) != 0) return false;
  const TChecksumParams params = ChainedChecksum(tape, found.Index);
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

std::string FixedChecksumsText(int count) {
  if (count == 0) return "No checksum to fix";
  return "Fixed the checksum of " + std::to_string(count) + (count == 1 ? " block" : " blocks");
}
