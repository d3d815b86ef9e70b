// Writing found blocks into a tape.
#include <algorithm>
#include <functional>

#include "recording/recording.h"
#include "tape/block_fields.h"
#include "tape/block_layout.h"
#include "tape/catalogue.h"
#include "tape/growth.h"

namespace {

// The longest pause written into one block, in milliseconds; AppendFoundBlock carries the
// remainder on in pause blocks.
constexpr int64_t MaxPause = 65535;

// Clamping comes before the cast, so 70000 gives 65535 and a negative pause gives 0 instead of
// wrapping round.
uint32_t FieldPause(int64_t ms) { return uint32_t(std::clamp<int64_t>(ms, 0, MaxPause)); }

// Gives access to the fields of the newest block. Length counts the id byte, which lies in front
// of the body, hence the 1 taken off. The writer refers to the tape's own bytes, so take a new one
// after each append.
TBlockFieldWriter Fields(TTape& tape) {
  const int i = tape.LastBlock;
  return TBlockFieldWriter({tape.Body(i), size_t(tape.Blocks[i].Length - 1)});
}

// Data blocks have no template to start from: their bytes are laid here,
// fields first, and appended whole.
void AppendDataBlock(TTape& tape, uint8_t id, int64_t fieldBytes, const std::vector<uint8_t>& data,
                     const std::function<void(TBlockFieldWriter&)>& fill) {
  // The id value fills the field bytes as well as the first byte, so fill must set every field or
  // stray id values remain.
  std::vector<uint8_t> block(size_t(1 + fieldBytes), id);
  TBlockFieldWriter w({block.data() + 1, size_t(fieldBytes)});
  fill(w);
  block.insert(block.end(), data.begin(), data.end());
  // Both calls come before the image grows: if one throws, no bytes are left behind without a
  // block entry.
  CheckGrowth(tape, int64_t(block.size()));
  ReserveEntries(tape, 1);
  const int64_t offset = int64_t(tape.Image.size());
  tape.Image.insert(tape.Image.end(), block.begin(), block.end());
  tape.Blocks.push_back(TBlockEntry{int32_t(offset), int32_t(block.size())});
  ++tape.LastBlock;
}

}  // namespace

void AppendFoundBlock(TTape& tape, const TFoundBlock& block) {
  switch (block.Kind) {
    case TFoundKind::Standard:
      AppendDataBlock(tape, idStandardSpeed, StandardSpeedLayout::Data, block.Data,
                      [&](TBlockFieldWriter& w) {
                        w.Set(StandardSpeedLayout::Pause, FieldPause(block.PauseMs));
                        w.Set(StandardSpeedLayout::DataLength, uint32_t(block.Data.size()));
                      });
      break;
    case TFoundKind::Turbo:
      AppendDataBlock(tape, idTurboSpeed, TurboSpeedLayout::Data, block.Data, [&](TBlockFieldWriter& w) {
        using namespace TurboSpeedLayout;
        const TFoundTimings& t = block.Timings;
        w.Set(PilotPulse, uint32_t(t.Pilot));
        w.Set(Sync1, uint32_t(t.Sync1));
        w.Set(Sync2, uint32_t(t.Sync2));
        w.Set(ZeroPulse, uint32_t(t.Zero));
        w.Set(OnePulse, uint32_t(t.One));
        w.Set(PilotLength, uint32_t(t.PilotLength));
        w.Set(UsedBits, uint32_t(block.UsedBits));
        w.Set(Pause, FieldPause(block.PauseMs));
        w.Set(DataLength, uint32_t(block.Data.size()));
      });
      break;
    case TFoundKind::Csw: {
      // The block is added at its full size first; its fields and pulses are then written in
      // place.
      const int64_t body = tape.AddBlock(idCswRecording, int64_t(block.CswData.size()));
      using namespace CswRecordingLayout;
      TBlockFieldWriter w = Fields(tape);
      w.Set(Pause, FieldPause(block.PauseMs));
      w.Set(SamplingRate, uint32_t(block.SampleRate));
      w.Set(Compression, 2);
      w.Set(PulseCount, block.PulseCount);
      std::copy(block.CswData.begin(), block.CswData.end(), tape.Image.begin() + body + Data);
      break;
    }
  }
  // A pause of 150000 ms puts 65535 in the block itself, then 65535 and 18930 in two pause blocks.
  // Exactly 65535 leaves a rest of 0 and adds none.
  for (int64_t rest = block.PauseMs - MaxPause; rest > 0; rest -= MaxPause) {
    tape.AddBlock(idPause);
    Fields(tape).Set(PauseLayout::Pause, FieldPause(rest));
  }
}
