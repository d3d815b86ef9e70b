// make-long-tape FILE MINUTES: writes a tape of standard speed blocks that
// plays for at least MINUTES minutes, for the rendering comparisons.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "long_tape.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atof(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: make-long-tape FILE MINUTES\n");
    return 2;
  }
  const std::vector<uint8_t> tape = MakeLongTape(std::atof(argv[2]) * 60);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(tape.data()), std::streamsize(tape.size()));
  return out ? 0 : 1;
}
