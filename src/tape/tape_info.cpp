#include "tape/tape_info.h"

#include <cmath>
#include <cstdio>

#include "tape/auxproc.h"
#include "tape/consistency.h"
#include "tape/tape_length.h"

namespace {

// A minor version as its two decimal digits, whatever the display radix.
std::string MinorText(int minor) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", minor);
  return text;
}

// T-states as whole seconds, a half rounded to the even second.
int64_t WholeSeconds(double tStates) {
  const double seconds = tStates / 3500000.0;
  // Rounded here rather than through the floating-point environment, whose
  // rounding mode is not ours to rely on.
  const double below = std::floor(seconds);
  const double rest = seconds - below;
  auto whole = static_cast<int64_t>(below);
  if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

}  // namespace

std::string TapeInfoText(TTape& tape, TRadix radix, std::string_view lineEnd) {
  std::string text;
  if (tape.LoadedMinor >= 0)
    text += "TZX file version is 1." + MinorText(tape.LoadedMinor) + std::string(lineEnd);
  text += "The content of the tape needs TZX version 1." + MinorText(RequiredMinor(tape).Minor) +
          std::string(lineEnd);
  const int64_t seconds = WholeSeconds(TapeLength(tape));
  text += "The length of the tape is ";
  if (seconds >= 60) text += radix.NumText(seconds / 60) + " min ";
  text += radix.NumText(seconds % 60) + " sec";
  return text;
}
