/*
 * Rejects out-of-range volume and speed, and precomputes volume scaling as a 256-entry lookup by
 * sample value.
 */
#include "signal/signal_shape.h"

#include <string>

#include "tape/errors.h"

namespace {

void CheckRange(const char* name, int value, int low, int high) {
  if (value < low || value > high)
    throw EConvertError(std::string(name) + " should be between " + std::to_string(low) + " and " +
                        std::to_string(high));
}

}  // namespace

void CheckSignalShape(const TSignalShape& shape) {
  CheckRange("Volume", shape.Volume, MinVolume, MaxVolume);
  CheckRange("Speed", shape.Speed, MinSpeed, MaxSpeed);
}

std::array<uint8_t, 256> VolumeTable(int volume) {
  std::array<uint8_t, 256> table{};
  for (int x = 0; x < 256; ++x) {
    const int scaled = (x - 128) * volume;
    // Division truncates toward zero, so negatives are rounded as magnitudes: at volume 50, 127
    // gives -50, then -1, mirroring 129's +1.
    const int rounded = scaled >= 0 ? (scaled + 50) / 100 : -((50 - scaled) / 100);
    // Needs volume within 0 .. 100; at 101, sample 0 would wrap to 255.
    table[size_t(x)] = uint8_t(128 + rounded);
  }
  return table;
}
