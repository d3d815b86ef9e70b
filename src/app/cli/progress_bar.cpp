#include "cli/progress_bar.h"

#include <cstdio>
#include <string>

namespace cli {

bool TProgressBar::operator()(double fraction) {
  const int percent = int(fraction * 100);
  if (percent == Shown) return true;
  Shown = percent;
  constexpr int width = 40;
  const int filled = percent * width / 100;
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(size_t(filled), '#').c_str(),
               std::string(size_t(width - filled), '.').c_str(), percent);
  std::fflush(stderr);
  return true;
}

TProgressBar::~TProgressBar() {
  if (Shown >= 0) std::fputc('\n', stderr);
}

}  // namespace cli
