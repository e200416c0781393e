#pragma once
// The program's lock handles: a handle is made with CreateLock, entered and left around the
// calls it serialises and destroyed by its owner. Not re-entrant: a thread that holds a lock
// must not enter it again. Every operation ignores a null handle.
namespace Platform {

struct LockHandle;

LockHandle* CreateLock();  // nullptr only when memory runs out
void EnterLock(LockHandle* lock);
void LeaveLock(LockHandle* lock);
void DestroyLock(LockHandle* lock);  // no thread may hold it or wait for it

// Holds a lock for the length of a scope.
class LockScope {
 public:
  explicit LockScope(LockHandle* lock) : lock_(lock) { EnterLock(lock_); }
  LockScope(const LockScope&) = delete;
  LockScope& operator=(const LockScope&) = delete;
  ~LockScope() { LeaveLock(lock_); }

 private:
  LockHandle* lock_;
};

}  // namespace Platform
