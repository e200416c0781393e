#include "link/PendingCommand.h"

#include <stdexcept>

namespace Orvane {

using web::json::value;

bool PendingCommand::Settle() {
  if (done_) return false;
  done_ = true;
  return true;
}

void PendingCommand::Complete(value& message) {
  {
    std::lock_guard<std::mutex> guard(outcomeMutex);
    if (!Settle()) return;
    if (!forward_) reply_ = std::move(message);
  }
  // Woken after the lock is let go, so the caller does not wake only to wait for it.
  settled_.notify_one();
  if (forward_) forward_->set(std::move(message));
}

void PendingCommand::Fail(std::exception_ptr failure) {
  {
    std::lock_guard<std::mutex> guard(outcomeMutex);
    if (!Settle()) return;
    failure_ = failure;
  }
  settled_.notify_one();
  if (!forward_) return;
  forward_->set_exception(failure);
  // Whoever took the task may have dropped it: pplx ends the process over a failure nobody observed.
  pplx::create_task(*forward_).then([](pplx::task<value> outcome) {
    try {
      outcome.get();
    } catch (const std::exception&) {
    }
  });
}

value PendingCommand::Await(const Deadline& deadline) {
  std::unique_lock<std::mutex> lock(outcomeMutex);
  if (deadline) {
    if (!settled_.wait_until(lock, *deadline, [this] { return done_; })) throw std::runtime_error("no reply in time");
  } else {
    settled_.wait(lock, [this] { return done_; });
  }
  if (failure_) std::rethrow_exception(failure_);
  return std::move(reply_);
}

pplx::task<value> PendingCommand::Forward() {
  forward_.emplace();
  return pplx::create_task(*forward_);
}

}  // namespace Orvane
