// When long work shows its progress: not at all while it is short, so that a
// quick Open or check flashes no dialog and prints no bar, and then at a
// steady rate, so that redrawing and letting window messages run does not
// slow the work down.
#pragma once

#include <chrono>
#include <functional>

class TProgressPacer {
 public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds Delay{500};
  static constexpr std::chrono::milliseconds Interval{50};

  // The work starts now, as clock tells it.
  explicit TProgressPacer(TClock clock = &std::chrono::steady_clock::now);

  // True when progress is to be shown now: once the work has run for Delay,
  // then again each time Interval has passed since the last true.
  bool Due();
  // True once Due has said true.
  bool Started() const { return Shown; }

 private:
  TClock Clock;
  std::chrono::steady_clock::time_point Start;
  std::chrono::steady_clock::time_point Last;
  bool Shown = false;
};
