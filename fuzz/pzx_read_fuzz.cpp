// Reads any bytes as a PZX file: the code must be one of reading's, the
// block table whole, and a tape that was read consistent (it holds no flow
// blocks). A tape of few enough pulses is then written as PZX, read back
// and written again: the second file must be the first byte for byte.
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "signal/pzx_write.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/pzx_read.h"
#include "tape/tapes.h"

namespace {

constexpr int64_t Limit = 1 << 20;

void CheckTable(const TTape& tape) {
  Check(int(tape.Blocks.size()) == tape.LastBlock + 1 && tape.Blocks[0].Length == 10);
  for (int i = 1; i <= tape.LastBlock; ++i)
    Check(tape.Blocks[i].Offset == tape.Blocks[i - 1].Offset + tape.Blocks[i - 1].Length);
  const TBlockEntry& last = tape.Blocks[size_t(tape.LastBlock)];
  Check(size_t(last.Offset + last.Length) == tape.Image.size() && int64_t(tape.Image.size()) <= Limit);
}

// More than the pulses the tape plays, cheaply: the write walks each one.
int64_t PulseBound(const TTape& tape) {
  int64_t pulses = 0;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    const TBlockFields f(tape, i);
    switch (tape.BlockId(i)) {
      case idPureTone: pulses += f.Get(PureToneLayout::PulseCount); break;
      case idPulseSequence: pulses += f.Get(PulseSequenceLayout::PulseCount); break;
      case idStandardSpeed: pulses += 8063 + 16 * int64_t(f.Get(StandardSpeedLayout::DataLength)); break;
      case idTurboSpeed:
        pulses += f.Get(TurboSpeedLayout::PilotLength) + 16 * int64_t(f.Get(TurboSpeedLayout::DataLength));
        break;
      case idPureData: pulses += 16 * int64_t(f.Get(PureDataLayout::DataLength)); break;
      case idGeneralizedData:
        pulses += int64_t(f.Get(GeneralizedLayout::Totd)) * (1 + f.Get(GeneralizedLayout::Npd));
        break;
      default: pulses += 2;
    }
  }
  return pulses;
}

TLoadCode Read(TTape& tape, std::span<const uint8_t> file) {
  tape.NewTape();
  return ReadPzx(tape, file, Limit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTape tape;
  const TLoadCode code = Read(tape, std::span(data, size));
  Check((int(code) >= 0 && int(code) <= 5) || (int(code) >= 16 && int(code) <= 21));
  CheckTable(tape);
  if (!IsLoaded(code)) return 0;
  try {
    CheckConsistency(tape, TRadix{}, 1);
  } catch (const EConvertError&) {
    Check(false);
  }
  if (PulseBound(tape) > (1 << 20)) return 0;
  const std::vector<uint8_t> first = PzxImage(tape);
  TTape back;
  const TLoadCode again = Read(back, first);
  if (again == TLoadCode::ReadError) return 0;
  Check(again == TLoadCode::Loaded);
  Check(PzxImage(back) == first);
  return 0;
}
