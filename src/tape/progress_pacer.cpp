/*
 * Times the first showing from construction and later ones from the last true answer, so late
 * calls cause no burst.
 */
#include "tape/progress_pacer.h"

#include <utility>

TProgressPacer::TProgressPacer(TClock clock) : Clock(std::move(clock)), Start(Clock()) {}

bool TProgressPacer::Due() {
  const auto now = Clock();
  if (!Shown) {
    if (now - Start < Delay) return false;
    Shown = true;
  } else if (now - Last < Interval) {
    return false;
  }
  Last = now;
  return true;
}
