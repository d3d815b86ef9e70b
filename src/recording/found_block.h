// A block found in a recording, as the decoder hands it on: a Standard speed
// or Turbo speed data block with the timings measured, or a CSW recording
// block holding exactly the pulses of a stretch that was not recognised or
// failed its checksum.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TFoundKind { Standard, Turbo, Csw };

// Pulse lengths in T-states (3 500 000 a second), as measured.
struct TFoundTimings {
  int Pilot = 0, Sync1 = 0, Sync2 = 0, Zero = 0, One = 0;
  int PilotLength = 0;  // pulses
};

struct TFoundBlock {
  TFoundKind Kind = TFoundKind::Csw;
  // Where the block begins in the recording, in samples.
  int64_t StartSample = 0;
  // The silence after the block, in milliseconds.
  int64_t PauseMs = 0;
  // Data blocks (and a CSW block that was read as one but failed): the
  // bytes read, the valid bits of the last one and the timings.
  std::vector<uint8_t> Data;
  int64_t DataBytes = 0;  // Data's size, kept when Data is let go
  int UsedBits = 8;
  TFoundTimings Timings;
  bool ChecksumGood = false;
  // The first byte that held a doubtful bit, or the last byte when every
  // bit looked sound but the checksum still fails; -1 for none.
  int64_t FirstBadByte = -1;
  // CSW blocks: why the stretch was kept as pulses ("unrecognised",
  // "checksum bad", "whole recording"), the Z-RLE data, the pulse count and
  // the sample rate of the pulses.
  std::string Reason;
  std::vector<uint8_t> CswData;
  uint32_t PulseCount = 0;
  int32_t SampleRate = 0;
};
