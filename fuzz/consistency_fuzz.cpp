// Loads any bytes as a TZX file, runs the consistency check from a few start
// blocks and the version requirement. Both must end and change nothing but
// the version byte; where the check walked as the player does (the plain
// walk) ends within a budget, the check reaches the same result.
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/support/plain_walk.h"
#include "fuzz_check.h"
#include "fuzz_tape.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/tapes.h"

namespace {

std::string Outcome(const TTape& tape, int start) {
  try {
    CheckConsistency(tape, TRadix{}, start);
    return "";
  } catch (const EConvertError& e) {
    return e.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTape tape;
  if (LoadFuzzInput(tape, data, size, ".tzx") >= 16) return 0;
  const std::vector<uint8_t> image = tape.Image;
  for (int start : {1, tape.LastBlock / 2 + 1, tape.LastBlock}) {
    if (start < 1) continue;
    const std::string outcome = Outcome(tape, start);
    const std::optional<std::string> plain = PlainWalk(tape, start, 2000);
    if (plain) Check(outcome == *plain);
  }
  Check(tape.Image == image);
  const TVersionNeed need = RequiredMinor(tape);
  Check(need.Minor >= 0 && need.Minor <= 20);
  Check(tape.Image[9] == need.Minor);
  tape.Image[9] = image[9];
  Check(tape.Image == image);
  return 0;
}
