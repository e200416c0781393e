#pragma once
#include <atomic>
#include <cstdint>

#include "link/BrovAutoSink.h"

namespace Orvane {

// A plain counter: Release only reports the last reference, it never destroys anything.
class BrovRefCount final : public BrovAutoSink {
 public:
  void AddRef() override { count.fetch_add(1, std::memory_order_relaxed); }
  bool Release() override { return count.fetch_sub(1, std::memory_order_acq_rel) - 1 == 0; }
  bool IsUnique() override { return count.load(std::memory_order_acquire) == 1; }

 private:
  std::atomic<int32_t> count{0};
};

}  // namespace Orvane
