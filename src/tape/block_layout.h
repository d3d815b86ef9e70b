// The field layout of every TZX block body: for each block ID its named
// fields with their offset after the ID byte and their size in bytes, all
// little-endian. Readers go through TBlockFields::Get, writers through
// TBlockFieldWriter::Set (block_fields.h), so each offset is written down
// once, here.
//
// **Example**
//   const TBlockFields f(tape, i);
//   const uint16_t pause = f.Get(TurboSpeedLayout::Pause);
#pragma once

#include <cstdint>
#include <optional>

// A number field of a block body: its offset after the ID byte and its size
// (1, 2, 3 or 4 bytes).
struct TField {
  int64_t At = 0;
  int Size = 0;

  constexpr int64_t End() const { return At + Size; }
};

// 0x10 Standard speed data.
namespace StandardSpeedLayout {
inline constexpr TField Pause{0, 2};
inline constexpr TField DataLength{2, 2};
inline constexpr int64_t Data = 4;
}  // namespace StandardSpeedLayout

// The timings a Standard speed block plays with, in T-states; its pilot
// tone is longer in front of a header (a first data byte below 128).
namespace StandardTiming {
inline constexpr int PilotPulse = 2168;
inline constexpr int HeaderPilotLength = 8063;  // pulses
inline constexpr int DataPilotLength = 3223;    // pulses
inline constexpr int Sync1 = 667;
inline constexpr int Sync2 = 735;
inline constexpr int ZeroPulse = 855;
inline constexpr int OnePulse = 1710;
// The pilot length for data whose first byte is flag (none when empty).
constexpr int PilotLength(bool hasData, uint8_t flag) {
  return hasData && flag < 0x80 ? HeaderPilotLength : DataPilotLength;
}
}  // namespace StandardTiming

// 0x11 Turbo speed data. Pulse lengths are in T-states.
namespace TurboSpeedLayout {
inline constexpr TField PilotPulse{0, 2};
inline constexpr TField Sync1{2, 2};
inline constexpr TField Sync2{4, 2};
inline constexpr TField ZeroPulse{6, 2};
inline constexpr TField OnePulse{8, 2};
inline constexpr TField PilotLength{10, 2};  // pulses
inline constexpr TField UsedBits{12, 1};     // valid bits of the last data byte
inline constexpr TField Pause{13, 2};
inline constexpr TField DataLength{15, 3};
inline constexpr int64_t Data = 18;
}  // namespace TurboSpeedLayout

// 0x12 Pure tone.
namespace PureToneLayout {
inline constexpr TField PulseLength{0, 2};
inline constexpr TField PulseCount{2, 2};
inline constexpr int64_t Size = 4;
}  // namespace PureToneLayout

// 0x13 Sequence of pulses: PulseCount WORDs from Pulses.
namespace PulseSequenceLayout {
inline constexpr TField PulseCount{0, 1};
inline constexpr int64_t Pulses = 1;
// The k-th pulse length.
constexpr TField Pulse(int64_t k) { return TField{Pulses + 2 * k, 2}; }
}  // namespace PulseSequenceLayout

// 0x14 Pure data.
namespace PureDataLayout {
inline constexpr TField ZeroPulse{0, 2};
inline constexpr TField OnePulse{2, 2};
inline constexpr TField UsedBits{4, 1};
inline constexpr TField Pause{5, 2};
inline constexpr TField DataLength{7, 3};
inline constexpr int64_t Data = 10;
}  // namespace PureDataLayout

// 0x15 Direct recording: one bit per sample.
namespace DirectRecordingLayout {
inline constexpr TField TStatesPerSample{0, 2};
inline constexpr TField Pause{2, 2};
inline constexpr TField UsedBits{4, 1};
inline constexpr TField DataLength{5, 3};
inline constexpr int64_t Data = 8;
}  // namespace DirectRecordingLayout

// 0x16 C64 ROM type data; only the fields the program reads.
namespace C64RomDataLayout {
inline constexpr TField RestLength{0, 4};
inline constexpr TField UsedBits{33, 1};
inline constexpr TField Pause{35, 2};
inline constexpr TField DataLength{37, 3};
inline constexpr int64_t Data = 40;
}  // namespace C64RomDataLayout

// 0x17 C64 turbo tape data; only the fields the program reads.
namespace C64TurboDataLayout {
inline constexpr TField RestLength{0, 4};
inline constexpr TField UsedBits{12, 1};
inline constexpr TField Pause{17, 2};
inline constexpr TField DataLength{19, 3};
inline constexpr int64_t Data = 22;
}  // namespace C64TurboDataLayout

// 0x18 CSW recording.
namespace CswRecordingLayout {
inline constexpr TField RestLength{0, 4};  // compressed data length + 10
inline constexpr TField Pause{4, 2};
inline constexpr TField SamplingRate{6, 3};  // Hz
inline constexpr TField Compression{9, 1};   // 1 RLE, 2 Z-RLE
inline constexpr TField PulseCount{10, 4};   // after decompression
inline constexpr int64_t Data = 14;
// What RestLength counts besides the compressed data.
inline constexpr int64_t RestFields = Data - Pause.At;
}  // namespace CswRecordingLayout

// 0x19 Generalized data. Tables follows the fixed fields: the pilot/sync
// symbol table and stream (when Totp > 0), the data symbol table and the data
// stream (when Totd > 0); see LocateGeneralizedStream.
namespace GeneralizedLayout {
inline constexpr TField RestLength{0, 4};
inline constexpr TField Pause{4, 2};
inline constexpr TField Totp{6, 4};   // pilot/sync stream entries
inline constexpr TField Npp{10, 1};   // pulses per pilot/sync symbol
inline constexpr TField Asp{11, 1};   // pilot/sync symbols; 0 means 256
inline constexpr TField Totd{12, 4};  // data symbols
inline constexpr TField Npd{16, 1};   // pulses per data symbol
inline constexpr TField Asd{17, 1};   // data symbols in the alphabet; 0 means 256
inline constexpr int64_t Tables = 18;
// What RestLength counts besides the tables and the data.
inline constexpr int64_t RestFields = Tables - Pause.At;
// A pilot/sync stream entry: symbol byte and repetition word.
inline constexpr int64_t StreamEntrySize = 3;
inline constexpr TField EntrySymbol{0, 1};   // within an entry
inline constexpr TField EntryRepeats{1, 2};  // within an entry
// The bytes of one symbol definition of a table of npulses pulses per symbol:
// a flags byte and npulses WORDs.
constexpr int64_t SymbolSize(int64_t npulses) { return 1 + 2 * npulses; }
}  // namespace GeneralizedLayout

// 0x20 Pause / Stop the tape (pause 0).
namespace PauseLayout {
inline constexpr TField Pause{0, 2};
}

// 0x21 Group start.
namespace GroupStartLayout {
inline constexpr TField NameLength{0, 1};
inline constexpr int64_t Name = 1;
}  // namespace GroupStartLayout

// 0x23 Jump to block: a signed offset from this block.
namespace JumpLayout {
inline constexpr TField Jump{0, 2};
}

// 0x24 Loop start.
namespace LoopStartLayout {
inline constexpr TField Repetitions{0, 2};
}

// 0x26 Call sequence: CallCount signed WORD offsets from this block.
namespace CallSequenceLayout {
inline constexpr TField CallCount{0, 2};
inline constexpr int64_t Calls = 2;
// The k-th call's offset.
constexpr TField Call(int64_t k) { return TField{Calls + 2 * k, 2}; }
}  // namespace CallSequenceLayout

// 0x28 Select block: SelectionCount entries of a signed WORD offset, a text
// length byte and the text.
namespace SelectBlockLayout {
inline constexpr TField RestLength{0, 2};
inline constexpr TField SelectionCount{2, 1};
inline constexpr int64_t Selections = 3;
inline constexpr TField EntryOffset{0, 2};      // within an entry
inline constexpr TField EntryTextLength{2, 1};  // within an entry
inline constexpr int64_t EntryText = 3;         // within an entry
}  // namespace SelectBlockLayout

// 0x2A Stop the tape if in 48K mode.
namespace Stop48KLayout {
inline constexpr TField RestLength{0, 4};
}

// 0x2B Set signal level.
namespace SignalLevelLayout {
inline constexpr TField RestLength{0, 4};
inline constexpr TField Level{4, 1};  // 0 low, otherwise high
}  // namespace SignalLevelLayout

// 0x30 Text description.
namespace TextLayout {
inline constexpr TField TextLength{0, 1};
inline constexpr int64_t Text = 1;
}  // namespace TextLayout

// 0x31 Message.
namespace MessageLayout {
inline constexpr TField DisplayTime{0, 1};  // seconds
inline constexpr TField TextLength{1, 1};
inline constexpr int64_t Text = 2;
}  // namespace MessageLayout

// 0x32 Archive info: StringCount entries of a type byte, a length byte and
// the text.
namespace ArchiveInfoLayout {
inline constexpr TField RestLength{0, 2};
inline constexpr TField StringCount{2, 1};
inline constexpr int64_t Strings = 3;
inline constexpr TField EntryType{0, 1};    // within an entry
inline constexpr TField EntryLength{1, 1};  // within an entry
inline constexpr int64_t EntryText = 2;     // within an entry
}  // namespace ArchiveInfoLayout

// 0x33 Hardware type: EntryCount entries of type, ID and information bytes.
namespace HardwareTypeLayout {
inline constexpr TField EntryCount{0, 1};
inline constexpr int64_t Entries = 1;
inline constexpr int64_t EntrySize = 3;
}  // namespace HardwareTypeLayout

// 0x34 Emulation info: not interpreted.
namespace EmulationInfoLayout {
inline constexpr int64_t Size = 8;
}

// 0x35 Custom info: a blank-padded identification and InfoLength bytes.
namespace CustomInfoLayout {
inline constexpr int64_t Identification = 0;
inline constexpr int64_t IdentificationSize = 16;
inline constexpr TField InfoLength{16, 4};
inline constexpr int64_t Info = 20;
}  // namespace CustomInfoLayout

// 0x40 Snapshot.
namespace SnapshotLayout {
inline constexpr TField SnapshotType{0, 1};  // 0 Z80, 1 SNA
inline constexpr TField SnapshotLength{1, 3};
inline constexpr int64_t Snapshot = 4;
}  // namespace SnapshotLayout

// 0x5A Glue: the last nine bytes of a TZX header.
namespace GlueLayout {
inline constexpr int64_t Size = 9;
}

// Blocks of unknown IDs (and 0x16, 0x17, 0x18, 0x2A, 0x2B) start with the
// length of the rest of the block.
namespace UnknownLayout {
inline constexpr TField RestLength{0, 4};
}

// ---- Lookups by ID

// Where the data of a data block (0x10, 0x11, 0x14, 0x16, 0x17) lies: its
// length field, its used-bits field (Size 0 when the data is whole bytes) and
// the body offset of the first data byte.
struct TDataLayout {
  TField DataLength;
  TField UsedBits;
  int64_t Data = 0;
};
// The data layout of id; none for other IDs, Generalized data included (its
// data follows its tables).
std::optional<TDataLayout> DataLayout(uint8_t id);

// The pause after the block (ms) of the IDs that have one; none for others.
std::optional<TField> PauseField(uint8_t id);

// How a block's body length follows from its fields: Count × Multiplier +
// Plus, readable once Need body bytes exist. A fixed length has a Count of
// Size 0.
struct TLengthRule {
  TField Count;
  int64_t Multiplier = 1;
  int64_t Plus = 0;
  int64_t Need = 0;
};
// The length rule of id (the unknown-ID rule for IDs not in the catalogue).
TLengthRule LengthRule(uint8_t id);
