#include "platform/Lock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Lock, SerialisesThreadsThatEnterIt) {
  Platform::LockHandle* lock = Platform::CreateLock();
  ASSERT_NE(lock, nullptr);
  constexpr int kThreads = 4;
  constexpr int kRounds = 5000;
  long counter = 0;  // guarded by lock
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        const Platform::LockScope scope(lock);
        const long seen = counter;
        std::this_thread::yield();  // widen the window a missing lock would lose updates in
        counter = seen + 1;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, long{kThreads} * kRounds);
  Platform::DestroyLock(lock);
}

}  // namespace
