// Recognising blocks in a stream of pulses. A run of regular pulses is a
// pilot tone; two shorter pulses after it are the sync; then pairs of pulses
// are bits. Timings are read relative to each block's own pilot, so a tape
// running up to 10 % fast or slow, with a few percent of flutter, reads the
// same. ROM timings become Standard speed blocks, other regular patterns
// Turbo speed blocks with the timings measured; every other stretch, and any
// block failing its checksum, becomes a CSW recording block holding exactly
// its pulses.
//
// Memory is held for the block being read (its pulses, in case it fails)
// and for the output; a stretch of unrecognised pulses is compressed as it
// comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "recording/csw_builder.h"
#include "recording/found_block.h"

class TBlockFinder {
 public:
  using TBlockSink = std::function<void(TFoundBlock&&)>;

  // cswOnly keeps the whole recording as one CSW block.
  TBlockFinder(int32_t sampleRate, bool cswOnly, TBlockSink sink);

  // The first edge, in samples from the start of the recording: the first
  // pulse begins there.
  void Begin(double at);
  // The next pulse, its length in samples of the recording.
  void Pulse(double samples);
  // The recording has ended tail samples after the last edge: hands on what
  // is still held.
  void Finish(double tail);

 private:
  enum class TState { Seeking, Sync2, Data };

  void Seek(double samples);
  void LoosenRun();
  void DataPulse(double samples);
  void DecideClasses(bool final);
  bool PairTooLong(size_t k) const;
  bool EndsData(size_t k) const;
  void EndBlock(size_t cut);
  void ReadBlock();
  bool ToneGoesOn() const;
  void AddLoose(double start, double samples);
  void HandOnLast(double pauseSamples);
  // A CSW recording block of the pulses built, which are spent.
  TFoundBlock CswBlock(TCswBuilder& pulses, const char* reason, double start) const;
  void CloseLoose(double tail);
  double TStates(double samples) const { return samples * TStatesPerSample; }

  const int32_t SampleRate;
  const double TStatesPerSample;
  const bool CswOnly;
  TBlockSink Sink;

  // The time in samples at which the next pulse begins.
  double Clock = 0;
  TState State = TState::Seeking;

  // The run of regular pulses that may be a pilot, and where it began.
  std::vector<float> Run;
  double RunStart = 0;
  double RunMean = 0;    // T-states
  double PilotMean = 0;  // T-states, of the whole run once it is a pilot

  // The block being read.
  double Sync1 = 0, Sync2 = 0;  // samples
  std::vector<float> Data;
  bool ClassesKnown = false;
  bool RomTiming = false;
  double Zero = 0, One = 0;  // T-states

  // The last block found, held until the silence after it is measured.
  std::optional<TFoundBlock> Last;
  // Pulses after it that belong to no block: a few are the silence itself
  // (its edges); more become a CSW block, compressed as they come.
  std::vector<float> Loose;
  double LooseStart = 0;
  std::unique_ptr<TCswBuilder> LooseCsw;
  // The whole recording, for cswOnly.
  std::unique_ptr<TCswBuilder> Whole;
};
