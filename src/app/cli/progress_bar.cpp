/*
 * Draws a progress bar that rewrites its own terminal line, only when the whole percentage
 * changes; a negative Shown means no bar is on the line.
 */
#include "cli/progress_bar.h"

#include <ostream>
#include <string>

namespace cli {

bool TProgressBar::operator()(double fraction) {
  const int percent = int(fraction * 100);
  if (percent == Shown) return true;
  Shown = percent;
  constexpr int width = 40;
  // 50 percent fills 20 of 40 cells; fraction must stay within 0 to 1.
  const int filled = percent * width / 100;
  const std::string number = std::to_string(percent);
  Out << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(width - filled), '.') << "] "
      << std::string(3 - number.size(), ' ') << number << '%' << std::flush;
  return true;
}

void TProgressBar::Clear() {
  if (Shown < 0) return;
  Out << "\r\x1b[K" << std::flush;
  Shown = -1;
}

TProgressBar::~TProgressBar() {
  if (Shown >= 0) Out << '\n';
}

}  // namespace cli
