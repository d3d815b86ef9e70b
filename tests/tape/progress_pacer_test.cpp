#include "tape/progress_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using std::chrono::milliseconds;

TEST(ProgressPacer, SilentForHalfASecondThenAtMostEvery50Ms) {
  // The clock reads these times after the start (0): one per call to Due.
  const std::vector<int> times = {100, 499, 500, 520, 549, 550, 700, 720, 771};
  const std::vector<bool> due = {false, false, true, false, false, true, true, false, true};
  std::chrono::steady_clock::time_point now{};
  TProgressPacer pacer([&now] { return now; });
  for (size_t k = 0; k < times.size(); ++k) {
    SCOPED_TRACE(times[k]);
    now = std::chrono::steady_clock::time_point{} + milliseconds(times[k]);
    EXPECT_EQ(pacer.Due(), due[k]);
    EXPECT_EQ(pacer.Started(), times[k] >= 500);
  }
}

}  // namespace
