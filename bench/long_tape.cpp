/*
 * Appends header and data block pairs to a TZX image in memory, adding up their playing time to
 * know when to stop.
 */
#include "long_tape.h"

#include <random>

#include "put_bytes.h"

namespace {

// T-states of a standard speed block: pilot, syncs, two pulses a bit, pause.
double BlockTime(const std::vector<uint8_t>& data) {
  double t = (data[0] < 0x80 ? 8063 : 3223) * 2168.0 + 667 + 735 + 1000 * 3500.0;
  for (const uint8_t b : data)
    for (int k = 0; k < 8; ++k) t += (b >> k) & 1 ? 3420 : 1710;
  return t;
}

}  // namespace

std::vector<uint8_t> MakeLongTape(double seconds, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> tape = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  double time = 0;
  // Tested once a pair, so the tape ends on a data block; zero seconds gives just the ten-byte
  // file header.
  while (time < seconds * 3500000) {
    for (const bool header : {true, false}) {
      std::vector<uint8_t> data(header ? 19 : 6914);
      for (uint8_t& b : data) b = uint8_t(random());
      // Overwrites a random byte before BlockTime, which picks the pilot length by it.
      data[0] = header ? 0x00 : 0xFF;
      tape.push_back(0x10);
      Put16(tape, 1000);
      Put16(tape, uint32_t(data.size()));
      tape.insert(tape.end(), data.begin(), data.end());
      time += BlockTime(data);
    }
  }
  return tape;
}
