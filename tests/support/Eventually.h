#pragma once
// The one bounded poll of the tests: asks condition every 10 ms until it holds or limit has
// passed, for state that another thread (a link's receive thread, a browser) changes in its own
// time. A free function, callable from any thread; it holds no lock while it sleeps, so the
// condition takes whatever lock it needs. A thread that must go on with its own work while it
// waits (a window thread runs its events) gives meanwhile, which runs before each pause. The
// result is false on time-out; nothing is thrown but what condition or meanwhile throws.
#include <chrono>
#include <functional>
#include <thread>

namespace Orvane::Testing {

inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10),
                       const std::function<void()>& meanwhile = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (meanwhile) meanwhile();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace Orvane::Testing
