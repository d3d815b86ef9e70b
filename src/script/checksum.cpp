/*
 * Decides whether a block's data matches its checksum, by a plain XOR or by a script run on the
 * caller's machine. CheckBlockChecksum finds the record that applies to a block, resolves its
 * parameters along the chain and hands them with the block's bytes to VerifyChecksum, which turns
 * to VerifyXorChecksum when there is no script. A position out of range or a failed run yields the
 * default verdict: not passed, no expected value.
 */
#include "script/checksum.h"

#include <cstring>

// Eight bytes at a time: the description pass does this for every data block
// of a tape, so its speed is the pass's speed.
uint8_t XorOfBytes(std::span<const uint8_t> data) {
  uint64_t wide = 0;
  size_t k = 0;
  for (; k + 8 <= data.size(); k += 8) {
    uint64_t word;
    std::memcpy(&word, data.data() + k, 8);
    wide ^= word;
  }
  // Folding the halves together leaves the XOR of all eight byte lanes in the low byte, so the
  // host's byte order does not matter.
  wide ^= wide >> 32;
  wide ^= wide >> 16;
  wide ^= wide >> 8;
  uint8_t x = static_cast<uint8_t>(wide);
  for (; k < data.size(); ++k) x ^= data[k];
  return x;
}

namespace {

// Builds a little-endian value from the highest byte down: bytes 34 12 give 0x1234. The caller has
// already checked the range.
uint32_t StoredValue(std::span<const uint8_t> data, int64_t p, int size) {
  uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = (value << 8) | data[p + k];
  return value;
}

}  // namespace

bool RunsScript(const TChecksumParams& params, std::span<const uint8_t> data) {
  return !params.Script.empty() && params.Size != 0 && params.Size < static_cast<int64_t>(data.size());
}

TChecksumVerdict VerifyChecksum(TScriptMachine& machine, std::span<const uint8_t> script,
                                std::span<const uint8_t> data, int size, int32_t pos, const TStopPoll& stop) {
  const int64_t length = static_cast<int64_t>(data.size());
  if (size == 0 || size >= length) return {true, false, 0};
  if (script.empty()) return VerifyXorChecksum(data, size, pos, XorOfBytes(data));
  const int64_t p = pos < 0 ? pos + length : pos;
  if (p < 0 || size < 0 || p + size > length) return {};
  machine.BeginParams(static_cast<uint32_t>(length));
  const TRunResult run =
      RunScript(machine, script.data(), script.size(), data.data(), data.size(), nullptr, 0, stop);
  if (run.Failed()) return {};
  if (size > 4) return {false, true, run.R0};
  // Size 4 is set apart because shifting a 32-bit value by 32 is undefined; size 2 gives 0xFFFF.
  const uint32_t mask = size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
  const uint32_t expected = run.R0 & mask;
  return {expected == StoredValue(data, p, size), true, expected};
}

TChecksumVerdict VerifyXorChecksum(std::span<const uint8_t> data, int size, int32_t pos, uint8_t x) {
  const int64_t length = static_cast<int64_t>(data.size());
  if (size == 0 || size >= length) return {true, false, 0};
  const int64_t p = pos < 0 ? pos + length : pos;
  if (p < 0 || p >= length) return {};
  // x ^ data[p] is the XOR of all the other bytes, which stored at p would bring the total to 0: x
  // 0x05 with 0x11 stored gives 0x14.
  return {x == 0, true, uint32_t(x ^ data[p])};
}

TChecksumVerdict VerifyChecksum(TScriptMachine& machine, const TChecksumParams& params,
                                std::span<const uint8_t> data, const TStopPoll& stop) {
  return VerifyChecksum(machine, params.Script, data, params.Size, params.Pos, stop);
}

std::span<const uint8_t> BlockData(const TTape& tape, int i) {
  const TDataLocation where = tape.LocateData(i);
  return {tape.Image.data() + where.DataOffset, static_cast<size_t>(where.StoredBytes())};
}

TBlockChecksum CheckBlockChecksum(TScriptMachine& machine, const TTape& tape, int block,
                                  const TStopPoll& stop) {
  TBlockChecksum result;
  const TDecodeInfoRef found = FindDecodeInfo(tape, block);
  // A nonzero Index was already parsed as a record by FindDecodeInfo, so the optional holds a
  // value.
  if (found.Index != 0 && (ReadDecodeInfo(tape, found.Index)->Options & optGroupChecksum) != 0) {
    result.GroupCovered = true;
    return result;
  }
  result.Params = ChainedChecksum(tape, found.Index);
  const TChecksumVerdict verdict = VerifyChecksum(machine, result.Params, BlockData(tape, block), stop);
  result.Passed = verdict.Passed;
  result.HasExpected = verdict.HasExpected;
  result.Expected = verdict.Expected;
  return result;
}
