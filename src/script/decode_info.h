// Decode info records: custom info blocks (ID 0x35, identification
// "Decode info     ") that describe how a loader stores its data: flag
// bytes, where the checksum lies and how it is computed, bit and byte order,
// decryption, and checksums over a whole group. This file reads the records
// and finds the one that applies to a data block; checksum.h verifies with it.
//
// Nothing is cached: every lookup reads the records from the tape image as it
// is now, so an edited record takes effect at once.
//
// A record whose length field is too small for the fields a reader needs (11
// bytes, plus 8 + the checksum script with checksum information, plus the
// decryption script) counts as absent: it is not a Decode info record for any
// lookup, and no field of it is read beyond the block.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tape/block_layout.h"
#include "tape/tapes.h"

// The identification, 16 characters with its padding blanks.
inline constexpr char DecodeInfoIdentification[] = "Decode info     ";

// Bits of TDecodeInfo::Options.
enum : uint8_t {
  optFlipBytes = 1,      // "Flip bytes (RR L)": every byte is stored bit-reversed
  optReverseOrder = 2,   // "Reverse order (DEC IX)": bytes are loaded downwards
  optGroupChecksum = 4,  // "Group checksum": one checksum over the group's data
};

// Record values with a special meaning.
inline constexpr uint8_t UsePreviousFlagCount = 255;
inline constexpr uint8_t UsePreviousChecksum = 255;

// How a block's checksum is checked: Size 0 = no checksum, 1..4 = its width
// in bytes; Pos counts from the start of the data, or from its end when
// negative (-1 = last byte); an empty Script means a plain XOR.
struct TChecksumParams {
  int Size = 1;
  int32_t Pos = -1;
  std::vector<uint8_t> Script;

  bool operator==(const TChecksumParams&) const = default;
};

// One record as stored (record offsets after the 20-byte custom info head).
struct TDecodeInfo {
  uint8_t Options = 0;
  int32_t BaseAddress = -1;   // negative: not given
  uint8_t FlagCount = 1;      // 255: the previous record's
  int32_t DecryptLength = 0;  // 0 none; negative: the previous record's script
  uint8_t ChecksumSize = 1;   // 0 none; 255: the previous record's information
  int32_t ChecksumPos = -1;   // stored only with checksum information
  std::vector<uint8_t> ChecksumScript;
  std::vector<uint8_t> DecryptScript;  // DecryptLength bytes when it is positive

  // True when the record stores a position and script (size 1..254).
  bool HasChecksumInfo() const { return ChecksumSize != 0 && ChecksumSize != UsePreviousChecksum; }
};

// Fields of the record, counted from its start (custom info body offset 20).
namespace DecodeInfoLayout {
inline constexpr TField Options{0, 1};
inline constexpr TField BaseAddress{1, 4};  // signed
inline constexpr TField FlagCount{5, 1};
inline constexpr TField DecryptLength{6, 4};  // signed
inline constexpr TField ChecksumSize{10, 1};
inline constexpr int64_t FixedSize = 11;
// Present only with checksum information, from FixedSize on:
inline constexpr TField ChecksumPos{0, 4};  // signed
inline constexpr TField ChecksumScriptLength{4, 4};
inline constexpr int64_t ChecksumInfoSize = 8;  // the script follows
}  // namespace DecodeInfoLayout

// The bytes of record as a block stores them from custom info body offset 20
// on: the fixed fields, then ChecksumPos, the checksum script's length and
// the script when HasChecksumInfo(), then DecryptScript when DecryptLength is
// positive (DecryptLength is stored as given).
std::vector<uint8_t> DecodeInfoRecord(const TDecodeInfo& record);

// The settings the Data Window starts with for a data block.
struct TDecodeSettings {
  int32_t BaseAddress = 16384;
  bool ReverseOrder = false;
  bool FlipBytes = false;
  bool GroupChecksum = false;
  int FlagCount = 1;
  TChecksumParams Checksum;
  std::vector<uint8_t> DecryptScript;  // empty: no decryption
};

// The record found for a data block.
struct TDecodeInfoRef {
  int Index = 0;                  // block index of the record; 0 = none
  bool DirectlyPrecedes = false;  // no data block lies between it and the block

  bool operator==(const TDecodeInfoRef&) const = default;
};

// True for the data blocks records apply to: IDs 0x10, 0x11, 0x14, 0x19.
bool IsDecodableBlock(uint8_t id);

// True when block i is a well-formed Decode info record.
bool IsDecodeInfo(const TTape& tape, int i);

// The record of block i; nullopt when block i is not a well-formed record.
std::optional<TDecodeInfo> ReadDecodeInfo(const TTape& tape, int i);

// The record that applies to data block `block`: the nearest record before
// it within its group, or before it with no data block in between outside a
// group. Never looks across a Group start or Group end.
TDecodeInfoRef FindDecodeInfo(const TTape& tape, int block);
// FindDecodeInfo for every block at once (index 0 unused), in one pass over
// the tape: what a command over many blocks uses, since each FindDecodeInfo
// may scan back to the tape's start.
std::vector<TDecodeInfoRef> FindDecodeInfoAll(const TTape& tape);

// The nearest record before block index anywhere in the tape (group
// boundaries are crossed); 0 when there is none.
int PrevDecodeInfo(const TTape& tape, int index);

// The checksum parameters the chain of records ending at record gives (a
// size of 255 defers to the previous record); the defaults when record is 0
// or the chain ends without one. Record must be 0 or a Decode info record.
TChecksumParams ChainedChecksum(const TTape& tape, int record);

// The settings the Data Window starts with for data block `block`: base
// address, options, flag count, checksum and decryption, each taken along the
// chain of records from the one that applies to the block.
TDecodeSettings ResolveDecodeSettings(const TTape& tape, int block);
