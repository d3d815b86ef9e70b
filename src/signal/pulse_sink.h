// Where the pulses of a walk go when they are wanted as pulses rather than
// samples (writing a pulse file, comparing with another program): the
// pulse writer hands each pulse over, and the pulse generator tells which
// part of a block the pulses that follow belong to.
#pragma once

#include <cstdint>

enum class TPulseSection {
  Data,   // the data bits of a data block
  Pause,  // a pause as the walker shapes it: an edge, then low
};

class TPulseSink {
 public:
  virtual ~TPulseSink() = default;
  // A pulse of tstates (0: it only sets the level) at level (0 or 1).
  virtual void Pulse(int level, int64_t tstates) = 0;
  // The pulses from here to the next section, or to the end of the block,
  // are section's.
  virtual void Section(TPulseSection section) = 0;
};
