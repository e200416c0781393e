// The per-thread preparation pair: counts per thread, a stray release changes nothing.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ComInit.h"

namespace Platform {
namespace {

TEST(ComInitTest, PairsBalancePerThreadAndAStrayReleaseIsIgnored) {
  const int before = EEComPreparedThreads();
  EEComInit();
  EEComInit();
  EXPECT_EQ(EEComBalance(), 2);
  EXPECT_EQ(EEComPreparedThreads(), before + 1);

  int otherBalance = -1;
  std::thread other([&] {
    EEComRelease();  // never prepared: stays at zero
    EEComInit();
    otherBalance = EEComBalance();
    EEComRelease();
  });
  other.join();
  EXPECT_EQ(otherBalance, 1);

  EEComRelease();
  EEComRelease();
  EEComRelease();
  EXPECT_EQ(EEComBalance(), 0);
  EXPECT_EQ(EEComPreparedThreads(), before);
}

}  // namespace
}  // namespace Platform
