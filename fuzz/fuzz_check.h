// The harnesses' assertion: a broken invariant aborts, which the fuzzer and
// the corpus replay both report as a failure with the input that caused it.
#pragma once

#include <cstdlib>

inline void Check(bool condition) {
  if (!condition) std::abort();
}
