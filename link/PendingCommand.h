#pragma once
// One command that waits for its reply: the waiter the command exchange keeps in its table.
//
// Owned jointly (shared_ptr) by the caller that waits, the exchange's table until the reply or the close,
// and the send's completion; it ends with the last of them, so a late reply or a late send failure
// never reaches a freed waiter.
// Threads: one thread waits (Await), or the waiter forwards to a task made before the send; Complete and
// Fail may come from any thread (the network thread, a pool thread of the send, a disconnecting caller).
// The first outcome wins; later ones are dropped. Failure comes out of Await as the exception it was
// failed with, or std::runtime_error when the deadline passed first.
#include <cpprest/json.h>
#include <pplx/pplxtasks.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>

namespace Orvane {

class PendingCommand {
 public:
  using Deadline = std::optional<std::chrono::steady_clock::time_point>;

  explicit PendingCommand(int32_t id) : id_(id) {}
  PendingCommand(const PendingCommand&) = delete;
  PendingCommand& operator=(const PendingCommand&) = delete;

  int32_t Id() const { return id_; }

  // The outcome; only the first one counts. Complete takes the reply out of message.
  void Complete(web::json::value& message);
  void Fail(std::exception_ptr failure);

  // Blocks until the outcome (or the deadline); gives the reply or throws the failure.
  web::json::value Await(const Deadline& deadline);

  // For a caller that takes a task instead of waiting; call before the command is sent.
  pplx::task<web::json::value> Forward();

 private:
  bool Settle();  // true for the first outcome; call with outcomeMutex held

  const int32_t id_;
  std::mutex outcomeMutex;
  std::condition_variable settled_;
  bool done_ = false;                                                     // guarded by outcomeMutex
  web::json::value reply_;                                                // guarded by outcomeMutex
  std::exception_ptr failure_;                                            // guarded by outcomeMutex
  std::optional<pplx::task_completion_event<web::json::value>> forward_;  // set before the send, read-only after
};

}  // namespace Orvane
