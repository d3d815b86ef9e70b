// An auto-reset event: Set wakes one waiter (or the next one to wait), and the
// event falls back to unsignalled as that waiter leaves.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class TAutoResetEvent {
 public:
  void Set() {
    {
      std::lock_guard lock(Mutex);
      Signalled = true;
    }
    Changed.notify_one();
  }

  void Reset() {
    std::lock_guard lock(Mutex);
    Signalled = false;
  }

  void Wait() {
    std::unique_lock lock(Mutex);
    Changed.wait(lock, [this] { return Signalled; });
    Signalled = false;
  }

  // True when the event was signalled within the timeout.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Mutex);
    if (!Changed.wait_for(lock, timeout, [this] { return Signalled; })) return false;
    Signalled = false;
    return true;
  }

 private:
  std::mutex Mutex;
  std::condition_variable Changed;
  bool Signalled = false;
};
