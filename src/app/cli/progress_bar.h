// The progress bar of long commands on standard error: drawn in place as
// [####....]  42%, and ended with a new line once drawn.
#pragma once

namespace cli {

class TProgressBar {
 public:
  TProgressBar() = default;
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;
  ~TProgressBar();

  // Redraws the bar when the shown percentage changes; always true (go on).
  bool operator()(double fraction);

 private:
  int Shown = -1;
};

}  // namespace cli
