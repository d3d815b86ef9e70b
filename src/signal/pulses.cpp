#include "signal/pulses.h"

#include <cmath>

#include "signal/csw.h"
#include "signal/mic.h"
#include "signal/pulse_writer.h"
#include "tape/block_fields.h"
#include "tape/block_signal.h"
#include "tape/catalogue.h"
#include "tape/tape_flow.h"

namespace {

constexpr int TStatesPerMs = 3500;
constexpr int64_t LongestPulse = 2147483647;

void Toggle(TTape& tape, int64_t tstates) { EmitPulse(tape, tape.Level ^ 1, tstates); }

// Pulses that last no time only set the level (see EmitPulse), so a long run
// of them is played as the one or two that leave the same level behind: a
// hostile block cannot make the walk spin through millions of them, out of
// reach of a cancel, which is only noticed at a full buffer.
int64_t Repeats(int64_t count, int64_t duration) {
  if (duration > 0 || count <= 2) return count;
  return count % 2 == 1 ? 1 : 2;
}

void Tone(TTape& tape, int64_t count, int64_t pulse) {
  for (int64_t k = Repeats(count, pulse); k > 0; --k) Toggle(tape, pulse);
}

void DataBits(TTape& tape, const TBlockBits& bits, int64_t zeroPulse, int64_t onePulse) {
  for (int64_t k = 0; k < bits.Count; ++k) {
    const int64_t pulse = bits.Bit(k) ? onePulse : zeroPulse;
    Toggle(tape, pulse);
    Toggle(tape, pulse);
  }
}

// The first pulse of a symbol takes the level its flags ask for and lasts
// the first length even when that is 0; the others toggle, up to the first
// length of 0.
void Symbol(TTape& tape, const TSymbol& symbol) {
  if (symbol.Pulses == 0) return;
  int level = 0;
  switch (symbol.Flags() & 3) {
    case 0: level = tape.Level ^ 1; break;
    case 1: level = tape.Level; break;
    case 2: level = 0; break;
    case 3: level = 1; break;
  }
  EmitPulse(tape, level, symbol.Pulse(0));
  for (int k = 1; k < symbol.Pulses; ++k) {
    const uint16_t pulse = symbol.Pulse(k);
    if (pulse == 0) break;
    Toggle(tape, pulse);
  }
}

void GeneralizedData(TTape& tape, int i) {
  const TGeneralizedBlock block(tape, i);
  for (int64_t entry = 0; entry < block.PilotEntries(); ++entry) {
    const TSymbol symbol = block.PilotSymbol(entry);
    for (int64_t k = Repeats(block.PilotRepeats(entry), symbol.Duration()); k > 0; --k) Symbol(tape, symbol);
  }
  for (int64_t k = 0; k < block.DataSymbols(); ++k) Symbol(tape, block.DataSymbol(k));
  EmitPause(tape, block.Pause());
}

// A CSW pulse is a number of samples at the recording's rate. Its length in
// T-states is rounded to a whole number, and the fraction lost is carried
// into the next pulse so that the recording keeps its length.
void CswRecording(TTape& tape, const TBlockFields& f) {
  CswStartReader(f.Bytes(0, f.Available()));
  const uint32_t rate = f.Get(CswRecordingLayout::SamplingRate);
  const uint32_t count = f.Get(CswRecordingLayout::PulseCount);
  double carried = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t samples = CswNextPulse();
    if (samples == 0) break;  // the reader has come to the end of the recording
    const double exact =
        rate == 0 ? HUGE_VAL : double((long double)samples * 3500000 / rate + (long double)carried);
    int64_t pulse = LongestPulse;
    carried = 0;
    if (exact <= double(LongestPulse)) {
      const double rounded = std::nearbyint(exact);
      pulse = int64_t(rounded);
      carried = exact - rounded;
    }
    Toggle(tape, pulse);
  }
  CswNextPulse();  // past the last pulse: lets the reader release its decompressor
  EmitPause(tape, f.Get(CswRecordingLayout::Pause));
}

}  // namespace

void EmitPause(TTape& tape, int ms) {
  if (ms <= 0) return;
  if (ms == 1) {
    Toggle(tape, TStatesPerMs / 2);
    EmitPulse(tape, 0, TStatesPerMs / 2);
  } else {
    Toggle(tape, TStatesPerMs);
    EmitPulse(tape, 0, int64_t(ms) * TStatesPerMs - TStatesPerMs);
  }
}

void EmitBlock(TTape& tape, int i) {
  const TBlockFields f(tape, i);
  switch (tape.BlockId(i)) {
    case idStandardSpeed: {
      using namespace StandardTiming;
      Tone(tape, PilotLength(f.Get(StandardSpeedLayout::DataLength) != 0, f.Byte(StandardSpeedLayout::Data)),
           PilotPulse);
      Toggle(tape, Sync1);
      Toggle(tape, Sync2);
      DataBits(tape, PlayedBits(tape, i), ZeroPulse, OnePulse);
      EmitPause(tape, f.Get(StandardSpeedLayout::Pause));
      break;
    }
    case idTurboSpeed: {
      using namespace TurboSpeedLayout;
      Tone(tape, f.Get(PilotLength), f.Get(PilotPulse));
      Toggle(tape, f.Get(Sync1));
      Toggle(tape, f.Get(Sync2));
      DataBits(tape, PlayedBits(tape, i), f.Get(ZeroPulse), f.Get(OnePulse));
      EmitPause(tape, f.Get(Pause));
      break;
    }
    case idPureTone: Tone(tape, f.Get(PureToneLayout::PulseCount), f.Get(PureToneLayout::PulseLength)); break;
    case idPulseSequence:
      for (uint32_t k = 0; k < f.Get(PulseSequenceLayout::PulseCount); ++k)
        Toggle(tape, f.Get(PulseSequenceLayout::Pulse(k)));
      break;
    case idPureData:
      DataBits(tape, PlayedBits(tape, i), f.Get(PureDataLayout::ZeroPulse), f.Get(PureDataLayout::OnePulse));
      EmitPause(tape, f.Get(PureDataLayout::Pause));
      break;
    case idDirectRecording: {
      const TBlockBits bits = PlayedBits(tape, i);
      const uint32_t perSample = f.Get(DirectRecordingLayout::TStatesPerSample);
      for (int64_t k = 0; k < bits.Count; ++k) EmitPulse(tape, bits.Bit(k), perSample);
      EmitPause(tape, f.Get(DirectRecordingLayout::Pause));
      break;
    }
    case idCswRecording: CswRecording(tape, f); break;
    case idGeneralizedData: GeneralizedData(tape, i); break;
    case idPause: EmitPause(tape, f.Get(PauseLayout::Pause)); break;
    case idSetSignalLevel:
      tape.LevelPending = true;
      tape.PendingLevel = f.Get(SignalLevelLayout::Level) != 0;
      break;
    default: break;
  }
}

void RunTape(TTape& tape) {
  tape.LevelPending = false;
  tape.Level = 0;
  // Five seconds at the old level, then five at level 0: the circuit is at
  // rest at level 0 whatever the last walk left, so that every walk of a
  // tape gives the same samples (one step alone leaves a circuit that was
  // at level 1 freshly switched).
  MicAdvance(0, 5.0);
  MicAdvance(0, 5.0);
  tape.PulseDuration = 0;
  tape.SamplePhase = 0;
  TTapeFlow flow(tape, tape.PlayBlock);
  for (int32_t i = flow.Next(); i != 0; i = flow.Next()) {
    tape.PlayBlock = i;
    EmitBlock(tape, i);
  }
  tape.PlayBlock = tape.LastBlock + 1;
  EmitPause(tape, tape.LiveMode ? 2200 : 1000);
}
