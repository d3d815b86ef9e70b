// Work on many inputs spread over threads, its results taken in input order:
// the per-file commands print each file's result as soon as it and every
// result before it are done, so their output does not depend on the number
// of threads.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace cli {

// Calls make(i) for every i below count on jobs threads and hands each result
// to take(i, result) on the calling thread, in order of i. A thread starts on
// an input only while fewer than 4 x jobs results wait for an earlier one, so
// that a slow file cannot make the others pile up in memory. make runs on
// several threads at once and must not throw; take runs on the caller's.
template <class TResult>
void RunInOrder(size_t count, int jobs, const std::function<TResult(size_t)>& make,
                const std::function<void(size_t, TResult&)>& take) {
  const size_t threads = std::clamp<size_t>(size_t(std::max(jobs, 1)), 1, std::max<size_t>(count, 1));
  const size_t window = 4 * threads;
  std::mutex mutex;
  std::condition_variable changed;
  std::map<size_t, TResult> done;
  size_t next = 0, taken = 0;

  auto worker = [&] {
    for (;;) {
      size_t i;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return next >= count || next < taken + window; });
        if (next >= count) return;
        i = next++;
      }
      TResult result = make(i);
      std::lock_guard lock(mutex);
      done.emplace(i, std::move(result));
      changed.notify_all();
    }
  };
  std::vector<std::jthread> pool;
  pool.reserve(threads);
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);

  for (size_t i = 0; i < count; ++i) {
    TResult result;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return done.count(i) > 0; });
      auto found = done.find(i);
      result = std::move(found->second);
      done.erase(found);
    }
    take(i, result);
    std::lock_guard lock(mutex);
    ++taken;
    changed.notify_all();
  }
}

}  // namespace cli
