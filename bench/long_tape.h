// A tape of a given playing time for the rendering benchmarks: standard speed
// header and data blocks of random bytes with their 1000 ms pauses, as a
// program is saved, repeated until the tape lasts long enough.
#pragma once

#include <cstdint>
#include <vector>

// The bytes of the TZX file of a tape lasting at least seconds.
std::vector<uint8_t> MakeLongTape(double seconds, uint32_t seed = 1);
