#pragma once
// The frame of every locking method of PageAccessor: without a link nothing is locked and
// nothing called; with one, the accessor's lock is held until the scope ends, and the link is
// read again under it, so that a close on another thread cannot free it mid-call.
#include <atomic>

#include "browser/DllRows.h"
#include "browser/PageAccessor.h"
#include "platform/Lock.h"

namespace Vorlane {

class LockedLink {
 public:
  LockedLink(Platform::LockHandle* lock, const std::atomic<Dll::Link*>& link) {
    if (link.load() == nullptr) return;
    Platform::EnterLock(lock);
    lock_ = lock;
    link_ = link.load();
  }
  LockedLink(const LockedLink&) = delete;
  LockedLink& operator=(const LockedLink&) = delete;
  ~LockedLink() {
    if (lock_ != nullptr) Platform::LeaveLock(lock_);
  }

  Dll::Link* get() const { return link_; }  // null: no link, make no call
  explicit operator bool() const { return link_ != nullptr; }

 private:
  Platform::LockHandle* lock_ = nullptr;
  Dll::Link* link_ = nullptr;
};

// One library call with the link as its first argument, in the frame above.
template <int Row, class Result, class... Args>
Result PageAccessor::LinkedCall(Result noLink, Args... args) {
  LockedLink link(lock_, link_);
  return link ? Dll::Call<Row>(table_, link.get(), args...) : noLink;
}

}  // namespace Vorlane
