#include "ui/description_budget.h"

uint64_t DescriptionPolls(const TTape& tape) {
  constexpr uint64_t instructionsPerByte = 16;
  return DescriptionFloorPolls + tape.Image.size() * instructionsPerByte / StopPollInterval;
}

TStopPoll DescriptionStop(const TTape& tape, const TStopPoll& host) {
  return [left = DescriptionPolls(tape), stopped = false, &host]() mutable {
    // The host hears every poll until the pass stops, so Escape is noticed
    // as soon as the script machine asks.
    if (!stopped && host && host()) stopped = true;
    if (!stopped && --left == 0) stopped = true;
    return stopped;
  };
}
