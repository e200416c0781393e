#include "platform/Lock.h"

#include <mutex>
#include <new>

namespace Platform {

struct LockHandle {
  std::mutex mutex;
};

LockHandle* CreateLock() { return new (std::nothrow) LockHandle; }

void EnterLock(LockHandle* lock) {
  if (lock != nullptr) lock->mutex.lock();
}

void LeaveLock(LockHandle* lock) {
  if (lock != nullptr) lock->mutex.unlock();
}

void DestroyLock(LockHandle* lock) { delete lock; }

}  // namespace Platform
