// The auto-reset event that hands buffers between the playback thread and the
// sound output.
#include "tape/autoreset_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Long enough for any machine to get a woken thread running; only waited out
// when the test fails.
constexpr auto Generous = 30s;

TEST(AutoResetEvent, SignalIsKeptForOneWait) {
  TAutoResetEvent event;
  EXPECT_FALSE(event.WaitFor(0ms));  // starts unsignalled
  event.Set();
  event.Wait();  // a Set before the Wait lets it through at once
  EXPECT_FALSE(event.WaitFor(0ms)) << "the wait did not reset the event";
  // Signals do not add up: two Sets let one wait through.
  event.Set();
  event.Set();
  EXPECT_TRUE(event.WaitFor(0ms));
  EXPECT_FALSE(event.WaitFor(0ms));
  event.Set();
  event.Reset();
  EXPECT_FALSE(event.WaitFor(0ms));
}

TEST(AutoResetEvent, WaitForTimesOutWhenUnsignalled) {
  TAutoResetEvent event;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(event.WaitFor(20ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
}

TEST(AutoResetEvent, OneSetWakesOneWaiter) {
  TAutoResetEvent event;
  std::atomic<int> passed = 0;
  std::counting_semaphore<2> woke(0);
  auto waiter = [&] {
    event.Wait();
    ++passed;
    woke.release();
  };
  std::thread first(waiter), second(waiter);
  event.Set();
  EXPECT_TRUE(woke.try_acquire_for(Generous));
  // The other waiter stays blocked: the wake-up consumed the signal.
  EXPECT_FALSE(woke.try_acquire_for(50ms));
  EXPECT_EQ(passed, 1);
  event.Set();
  EXPECT_TRUE(woke.try_acquire_for(Generous));
  EXPECT_EQ(passed, 2);
  first.join();
  second.join();
}

TEST(AutoResetEvent, WaitForWakesOnSet) {
  TAutoResetEvent event;
  std::thread setter([&] { event.Set(); });
  EXPECT_TRUE(event.WaitFor(Generous));
  setter.join();
  EXPECT_FALSE(event.WaitFor(0ms));
}

}  // namespace
