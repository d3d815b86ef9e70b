// The TZX block catalogue: block IDs and the rule that gives a block's length
// from its own count fields.
#pragma once

#include <cstdint>
#include <optional>

enum : uint8_t {
  idStandardSpeed = 0x10,
  idTurboSpeed = 0x11,
  idPureTone = 0x12,
  idPulseSequence = 0x13,
  idPureData = 0x14,
  idDirectRecording = 0x15,
  idC64RomData = 0x16,
  idC64TurboData = 0x17,
  idCswRecording = 0x18,
  idGeneralizedData = 0x19,
  idPause = 0x20,
  idGroupStart = 0x21,
  idGroupEnd = 0x22,
  idJump = 0x23,
  idLoopStart = 0x24,
  idLoopEnd = 0x25,
  idCallSequence = 0x26,
  idReturn = 0x27,
  idSelectBlock = 0x28,
  idStop48K = 0x2A,
  idSetSignalLevel = 0x2B,
  idTextDescription = 0x30,
  idMessage = 0x31,
  idArchiveInfo = 0x32,
  idHardwareType = 0x33,
  idEmulationInfo = 0x34,
  idCustomInfo = 0x35,
  idSnapshot = 0x40,
  idGlue = 0x5A,
};

// True for the blocks that carry pulses of their own: the ones a deck plays
// as sound and whose position a walk of the tape can rest on.
constexpr bool MakesSound(uint8_t id) {
  switch (id) {
    case idStandardSpeed:
    case idTurboSpeed:
    case idPureTone:
    case idPulseSequence:
    case idPureData:
    case idDirectRecording:
    case idCswRecording:
    case idGeneralizedData: return true;
    default: return false;
  }
}

// Pauses are counted in milliseconds of the computer's 3.5 MHz clock.
inline constexpr int64_t TStatesPerMs = 3500;

// The TZX header, version 1.20; a new tape takes its first nine bytes and a
// minor version of 0.
inline constexpr uint8_t TzxHeader[10] = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 0x01, 0x14};
inline constexpr int TzxHeaderSize = 10;

// The position of a Generalized data block's data stream and its size.
struct TGeneralizedData {
  int64_t DataOffset = 0;  // from the start of the body
  int64_t DataBits = 0;    // TOTD x NB
  int BitsPerSymbol = 0;   // NB; 0 when the block has no data symbols
};

// Bits per data symbol for an alphabet of asd symbols (0 meaning 256).
int GeneralizedBitsPerSymbol(uint8_t asd);

// Locates the data stream of a Generalized data block whose body (the byte
// after the ID) is at body; reads its first 18 bytes, which must exist.
TGeneralizedData LocateGeneralizedStream(const uint8_t* body);

// The length of a block's body computed from its count fields, when the
// available bytes after the ID (avail of them) hold those fields. Does not
// check that the whole body is available; nothing beyond avail is read.
std::optional<int64_t> BodyLength(uint8_t id, const uint8_t* body, int64_t avail);

// True for the IDs that carry data located by TTape::LocateData.
bool IsDataBlock(uint8_t id);
