// What the reader and the writer of PZX files share: the block tags, the
// field limits and the keys of the tape info. A PZX file is a run of blocks,
// each a 4-letter tag, a 32-bit little-endian body size and the body; it
// describes the signal as pulses at explicit levels, in T-states.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pzx {

inline constexpr std::string_view Header = "PZXT";
inline constexpr std::string_view Pulses = "PULS";
inline constexpr std::string_view Data = "DATA";
inline constexpr std::string_view Pause = "PAUS";
inline constexpr std::string_view Browse = "BRWS";
inline constexpr std::string_view Stop = "STOP";

inline constexpr int MajorVersion = 1;
inline constexpr int MinorVersion = 0;
inline constexpr int BlockHeaderSize = 8;

// Durations and bit counts are 31-bit; bit 31 of the DATA count and of the
// PAUS duration is the level.
inline constexpr uint32_t LevelBit = 0x80000000u;
inline constexpr int64_t MaxDuration = 0x7FFFFFFF;
// A PULS entry repeats a pulse up to this many times.
inline constexpr int MaxRepeats = 0x7FFF;
// STOP flags: stop only in 48K mode.
inline constexpr uint16_t Stop48K = 1;

// The keys of the tape info after the title, by the TZX archive info text
// ID they stand for (0xFF: comment).
struct TInfoKey {
  uint8_t TextId;
  std::string_view Key;
};
inline constexpr std::array<TInfoKey, 9> InfoKeys{{{0x01, "Publisher"},
                                                   {0x02, "Author"},
                                                   {0x03, "Year"},
                                                   {0x04, "Language"},
                                                   {0x05, "Type"},
                                                   {0x06, "Price"},
                                                   {0x07, "Protection"},
                                                   {0x08, "Origin"},
                                                   {0xFF, "Comment"}}};

}  // namespace pzx
