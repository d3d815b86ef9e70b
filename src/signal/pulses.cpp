#include "signal/pulses.h"

#include <cmath>

#include "signal/pulse_writer.h"
#include "tape/block_fields.h"
#include "tape/block_signal.h"
#include "tape/catalogue.h"
#include "tape/csw_pulses.h"
#include "tape/tape_flow.h"

namespace {

constexpr int64_t LongestPulse = 2147483647;

void Toggle(TRenderSession& s, int64_t tstates) { EmitPulse(s, s.Level ^ 1, tstates); }

// Pulses that last no time only set the level (see EmitPulse), so a long run
// of them is played as the one or two that leave the same level behind: a
// hostile block cannot make the walk spin through millions of them, out of
// reach of a cancel, which is only noticed at a full buffer.
int64_t Repeats(int64_t count, int64_t duration) {
  if (duration > 0 || count <= 2) return count;
  return count % 2 == 1 ? 1 : 2;
}

void Tone(TRenderSession& s, int64_t count, int64_t pulse) {
  for (int64_t k = Repeats(count, pulse); k > 0; --k) Toggle(s, pulse);
}

void Section(TRenderSession& s, TPulseSection section) {
  if (s.PulseSink) s.PulseSink->Section(section);
}

void DataBits(TRenderSession& s, const TBlockBits& bits, int64_t zeroPulse, int64_t onePulse) {
  Section(s, TPulseSection::Data);
  for (int64_t k = 0; k < bits.Count; ++k) {
    const int64_t pulse = bits.Bit(k) ? onePulse : zeroPulse;
    Toggle(s, pulse);
    Toggle(s, pulse);
  }
}

// The first pulse of a symbol takes the level its flags ask for and lasts
// the first length even when that is 0; the others toggle, up to the first
// length of 0.
void Symbol(TRenderSession& s, const TSymbol& symbol) {
  if (symbol.Pulses == 0) return;
  int level = 0;
  switch (symbol.Flags() & 3) {
    case 0: level = s.Level ^ 1; break;
    case 1: level = s.Level; break;
    case 2: level = 0; break;
    case 3: level = 1; break;
  }
  EmitPulse(s, level, symbol.Pulse(0));
  for (int k = 1; k < symbol.Pulses; ++k) {
    const uint16_t pulse = symbol.Pulse(k);
    if (pulse == 0) break;
    Toggle(s, pulse);
  }
}

void GeneralizedData(TRenderSession& s, int i) {
  const TGeneralizedBlock block(s.Tape, i);
  for (int64_t entry = 0; entry < block.PilotEntries(); ++entry) {
    const TSymbol symbol = block.PilotSymbol(entry);
    for (int64_t k = Repeats(block.PilotRepeats(entry), symbol.Duration()); k > 0; --k) Symbol(s, symbol);
  }
  Section(s, TPulseSection::Data);
  for (int64_t k = 0; k < block.DataSymbols(); ++k) Symbol(s, block.DataSymbol(k));
  EmitPause(s, block.Pause());
}

// A CSW pulse is a number of samples at the recording's rate. Its length in
// T-states is rounded to a whole number, and the fraction lost is carried
// into the next pulse so that the recording keeps its length.
void CswRecording(TRenderSession& s, const TBlockFields& f) {
  s.Csw.Start(CswBlockData(f), int(f.Get(CswRecordingLayout::Compression)));
  const uint32_t rate = f.Get(CswRecordingLayout::SamplingRate);
  const uint32_t count = f.Get(CswRecordingLayout::PulseCount);
  double carried = 0;
  uint32_t samples = 0;
  // The data may end before the stored count: the recording ends there.
  for (uint32_t k = 0; k < count && s.Csw.Next(samples); ++k) {
    // A pulse of no length toggles the level and leaves the time as it is.
    if (samples == 0) {
      Toggle(s, 0);
      continue;
    }
    const double exact =
        rate == 0 ? HUGE_VAL : double((long double)samples * 3500000 / rate + (long double)carried);
    int64_t pulse = LongestPulse;
    carried = 0;
    if (exact <= double(LongestPulse)) {
      const double rounded = std::nearbyint(exact);
      pulse = int64_t(rounded);
      carried = exact - rounded;
    }
    Toggle(s, pulse);
  }
  s.Csw.Stop();  // releases the decompressor
  EmitPause(s, f.Get(CswRecordingLayout::Pause));
}

}  // namespace

void EmitPause(TRenderSession& s, int ms) {
  if (ms <= 0) return;
  Section(s, TPulseSection::Pause);
  if (ms == 1) {
    Toggle(s, TStatesPerMs / 2);
    EmitPulse(s, 0, TStatesPerMs / 2);
  } else {
    Toggle(s, TStatesPerMs);
    EmitPulse(s, 0, int64_t(ms) * TStatesPerMs - TStatesPerMs);
  }
}

void EmitBlock(TRenderSession& s, int i) {
  const TBlockFields f(s.Tape, i);
  switch (s.Tape.BlockId(i)) {
    case idStandardSpeed: {
      using namespace StandardTiming;
      Tone(s, PilotLength(f.Get(StandardSpeedLayout::DataLength) != 0, f.Byte(StandardSpeedLayout::Data)),
           PilotPulse);
      Toggle(s, Sync1);
      Toggle(s, Sync2);
      DataBits(s, PlayedBits(s.Tape, i), ZeroPulse, OnePulse);
      EmitPause(s, f.Get(StandardSpeedLayout::Pause));
      break;
    }
    case idTurboSpeed: {
      using namespace TurboSpeedLayout;
      Tone(s, f.Get(PilotLength), f.Get(PilotPulse));
      Toggle(s, f.Get(Sync1));
      Toggle(s, f.Get(Sync2));
      DataBits(s, PlayedBits(s.Tape, i), f.Get(ZeroPulse), f.Get(OnePulse));
      EmitPause(s, f.Get(Pause));
      break;
    }
    case idPureTone: Tone(s, f.Get(PureToneLayout::PulseCount), f.Get(PureToneLayout::PulseLength)); break;
    case idPulseSequence:
      for (uint32_t k = 0; k < f.Get(PulseSequenceLayout::PulseCount); ++k)
        Toggle(s, f.Get(PulseSequenceLayout::Pulse(k)));
      break;
    case idPureData:
      DataBits(s, PlayedBits(s.Tape, i), f.Get(PureDataLayout::ZeroPulse), f.Get(PureDataLayout::OnePulse));
      EmitPause(s, f.Get(PureDataLayout::Pause));
      break;
    case idDirectRecording: {
      const TBlockBits bits = PlayedBits(s.Tape, i);
      const uint32_t perSample = f.Get(DirectRecordingLayout::TStatesPerSample);
      for (int64_t k = 0; k < bits.Count; ++k) EmitPulse(s, bits.Bit(k), perSample);
      EmitPause(s, f.Get(DirectRecordingLayout::Pause));
      break;
    }
    case idCswRecording: CswRecording(s, f); break;
    case idGeneralizedData: GeneralizedData(s, i); break;
    case idPause: EmitPause(s, f.Get(PauseLayout::Pause)); break;
    case idSetSignalLevel:
      s.LevelPending = true;
      s.PendingLevel = f.Get(SignalLevelLayout::Level) != 0;
      break;
    default: break;
  }
}

void RunTape(TRenderSession& s) {
  s.WalkTStates = 0;
  RunTape(s, TTapeFlow(s.Tape, s.PlayBlock).Mark());
}

void RunTape(TRenderSession& s, const TFlowMark& from) {
  s.LevelPending = false;
  s.Level = 0;
  // Five seconds at the old level, then five at level 0: the circuit is at
  // rest at level 0 whatever the last walk left, so that every walk of a
  // tape gives the same samples (one step alone leaves a circuit that was
  // at level 1 freshly switched). Inverted, the line rests at level 1.
  const int rest = int(s.Shape.Invert);
  s.Mic.Advance(rest, 5.0);
  s.Mic.Advance(rest, 5.0);
  s.PulseDuration = 0;
  s.SamplePhase = 0;
  TTapeFlow flow(s.Tape, from);
  for (TFlowMark mark = flow.Mark();; mark = flow.Mark()) {
    const int32_t i = flow.Next();
    if (i == 0) break;
    s.PlayBlock = i;
    if (s.LiveMode) s.Walked.push_back(TWalkStep{s.SampleCount, i, mark, s.WalkTStates});
    EmitBlock(s, i);
  }
  s.PlayBlock = s.Tape.LastBlock + 1;
  EmitPause(s, s.LiveMode ? 2200 : 1000);
}
