// How a rendered signal is shaped on its way to the file or the device: what
// people playing into real computers adjust. Invert flips the level of every
// pulse (the square wave becomes 255 - x; the MIC model is driven by the
// flipped level). Volume scales each 8-bit sample's distance from 128,
// rounded to the nearest (halves away from 128). Speed scales every pulse's
// duration by 100 / Speed, so that a square wave at speed s and rate r is the
// one at speed 100 and rate r * 100 / s. The defaults change nothing.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int MinVolume = 0;
inline constexpr int MaxVolume = 100;
inline constexpr int MinSpeed = 90;
inline constexpr int MaxSpeed = 110;

struct TSignalShape {
  bool Invert = false;
  int Volume = 100;  // per cent, MinVolume .. MaxVolume
  int Speed = 100;   // per cent, MinSpeed .. MaxSpeed
  bool operator==(const TSignalShape&) const = default;
};

// Throws EConvertError "Volume should be between 0 and 100" or "Speed should
// be between 90 and 110" for a value outside its range.
void CheckSignalShape(const TSignalShape& shape);

// Every sample value scaled to volume per cent.
std::array<uint8_t, 256> VolumeTable(int volume);
