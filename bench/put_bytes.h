// Little-endian numbers appended to the bytes of a generated tape.
#pragma once

#include <cstdint>
#include <vector>

inline void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void Put24(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x);
  v.push_back(uint8_t(x >> 16));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x);
  Put16(v, x >> 16);
}
