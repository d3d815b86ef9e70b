// Loads any bytes as a TZX file and as a TAP file and describes every block
// with checksum scripts bounded by a stop function; then runs the per-block
// lookups (re-describing, Decode info settings, decryption, symbol listings)
// on each data block. Checks the descriptions' own invariants.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_tape.h"
#include "script/checksum.h"
#include "script/decode_info.h"
#include "script/decrypt.h"
#include "script/describe_all.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/describe.h"
#include "tape/tapes.h"

namespace {

bool KnownColour(uint32_t c) {
  return c == clBlack || c == clBlue || c == clGrey || c == clRed || c == clMaroon;
}

void CheckDescriptions(const TTape& tape, const std::vector<std::string>& descriptions,
                       const TBlockLooks& looks) {
  Check(descriptions.size() == static_cast<size_t>(tape.LastBlock));
  Check(looks.size() == static_cast<size_t>(tape.LastBlock) + 1);
  for (int i = 1; i <= tape.LastBlock; ++i) {
    Check(looks[size_t(i)].SizeText.size() <= 10);
    Check(KnownColour(looks[size_t(i)].Color));
    Check(!descriptions[i - 1].empty());
  }
}

// The per-block services the editor panel and the Data Window use.
void VisitDataBlock(TScriptMachine& machine, TTape& tape, int i, std::vector<std::string>& descriptions,
                    TBlockLooks& looks) {
  RedescribeBlock(machine, tape, i, descriptions, looks, TRadix{}, StopAfterPolls(1));
  CheckBlockChecksum(machine, tape, i, StopAfterPolls(1));
  const TDecodeSettings settings = ResolveDecodeSettings(tape, i);
  const std::span<const uint8_t> data = BlockData(tape, i);
  if (!settings.DecryptScript.empty()) {
    std::vector<uint8_t> output(data.size() + 16);
    const TDecryptResult r = RunDecryption(machine, settings.DecryptScript, data, 8, settings.BaseAddress,
                                           output, StopAfterPolls(1));
    Check(r.Length >= 0 && r.Length <= static_cast<int64_t>(output.size()));
    Check(r.LastBits >= 1 && r.LastBits <= 8);
  }
  if (tape.BlockId(i) == idGeneralizedData) {
    // Both symbol tables, as the block editor lists them.
    const TBlockFields f(tape, i);
    const std::span<const uint8_t> block = f.Bytes(0, f.Available());
    std::vector<std::string> lines;
    const int asp = f.Byte(11) == 0 ? 256 : f.Byte(11);
    const int asd = f.Byte(17) == 0 ? 256 : f.Byte(17);
    int64_t position = ListSymbols(block, 18, f.Byte(10), f.DWord(6) > 0 ? asp : 0, lines, TRadix{});
    ListSymbols(block, position + 3 * int64_t(f.DWord(6)), f.Byte(16), asd, lines, TRadix{});
  }
  HeaderText(data, TRadix{});
}

void DescribeAs(const uint8_t* data, size_t size, const char* extension) {
  TTape tape;
  const int code = LoadFuzzInput(tape, data, size, extension);
  if (code < 0 || code >= 16) return;
  std::vector<std::string> descriptions;
  TScriptMachine machine;
  TBlockLooks looks;
  DescribeAll(machine, tape, descriptions, looks, TRadix{}, StopAfterPolls(1));
  CheckDescriptions(tape, descriptions, looks);
  // The one-pass lookup of every block's record against the per-block one,
  // which scans back and so is checked on short tapes only.
  const std::vector<TDecodeInfoRef> refs = FindDecodeInfoAll(tape);
  Check(refs.size() == size_t(tape.LastBlock) + 1);
  for (int i = 1; i <= tape.LastBlock; ++i) {
    if (tape.LastBlock <= 2000) Check(refs[size_t(i)] == FindDecodeInfo(tape, i));
    if (IsDecodableBlock(tape.BlockId(i))) VisitDataBlock(machine, tape, i, descriptions, looks);
  }
  CheckDescriptions(tape, descriptions, looks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DescribeAs(data, size, ".tzx");
  DescribeAs(data, size, ".tap");
  return 0;
}
