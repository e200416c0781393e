#include "platform/ComInit.h"

#include <atomic>

namespace Platform {
namespace {

thread_local int balance = 0;         // the calling thread's inits not yet released
std::atomic<int> preparedThreads{0};  // threads with a balance above zero

}  // namespace

void EEComInit() {
  if (balance++ == 0) preparedThreads.fetch_add(1);
}

void EEComRelease() {
  if (balance == 0) return;
  if (--balance == 0) preparedThreads.fetch_sub(1);
}

int EEComBalance() { return balance; }

int EEComPreparedThreads() { return preparedThreads.load(); }

}  // namespace Platform
