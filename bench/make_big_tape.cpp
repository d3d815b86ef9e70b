// make-big-tape FILE: writes the benchmarks' large tape (about 20 000 blocks,
// 16 MB) to FILE.
#include <cstdio>

#include "big_tape.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-big-tape FILE\n");
    return 2;
  }
  WriteBigTape(argv[1]);
  return 0;
}
