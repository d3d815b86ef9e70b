// The progress bar of long commands on a terminal: drawn in place as
// [####....]  42%, and ended with a new line once drawn.
#pragma once

#include <iosfwd>

namespace cli {

class TProgressBar {
 public:
  explicit TProgressBar(std::ostream& out) : Out(out) {}
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;
  ~TProgressBar();

  // Redraws the bar when the shown percentage changes; always true (go on).
  bool operator()(double fraction);
  // Takes the bar off the line, for other output to take its place; the
  // next call draws it again.
  void Clear();

 private:
  std::ostream& Out;
  int Shown = -1;
};

}  // namespace cli
