#include "link/CommandExchange.h"

#include <climits>
#include <vector>

#include "link/Json.h"

namespace Orvane {

using web::json::value;
using web::websockets::client::websocket_exception;
using web::websockets::client::websocket_outgoing_message;

int32_t CommandExchange::TakeRequestId() {
  int32_t last = nextRequestId_.load();
  int32_t next;
  do {
    next = last == INT32_MAX ? 1 : last + 1;
  } while (!nextRequestId_.compare_exchange_weak(last, next));
  return next;
}

CommandExchange::Waiter CommandExchange::Send(const Transport& transport, const char16_t* method, const value* params,
                                              pplx::task<value>* forward) {
  auto waiter = std::make_shared<PendingCommand>(TakeRequestId());
  try {
    value message = Json::Object();
    message["id"] = Json::Integer(waiter->Id());
    message["method"] = Json::Text(method);
    if (params) message["params"] = *params;
    websocket_outgoing_message outgoing;
    outgoing.set_utf8_message(message.serialize());
    if (forward) *forward = waiter->Forward();
    {
      std::lock_guard<std::mutex> guard(pendingMutex);
      if (closed_) throw websocket_exception("miss connected!");
      pendingRequests.emplace(waiter->Id(), waiter);
    }
    // Nobody waits for the send itself: its outcome is observed inline, on whichever thread ends it,
    // and only a failure reaches the waiter. The reply may well come first; the waiter keeps it.
    transport(outgoing)._Then(
        [waiter](pplx::task<void> sent) {
          try {
            sent.get();
          } catch (...) {
            waiter->Fail(std::current_exception());
          }
        },
        nullptr);
  } catch (...) {
    waiter->Fail(std::current_exception());
  }
  return waiter;
}

value CommandExchange::Await(const Waiter& waiter, const PendingCommand::Deadline& deadline) {
  try {
    return waiter->Await(deadline);
  } catch (...) {
    Forget(waiter->Id());
    throw;
  }
}

void CommandExchange::Forget(int32_t id) {
  std::lock_guard<std::mutex> guard(pendingMutex);
  pendingRequests.erase(id);
}

bool CommandExchange::Complete(value& message) {
  if (!message.is_object() || !message.has_field("id")) return false;
  const value& id = message.at("id");
  if (id.is_null()) return false;
  Waiter waiter;
  {
    std::lock_guard<std::mutex> guard(pendingMutex);
    if (pendingRequests.empty()) return false;
    if (!id.is_number()) throw web::json::json_exception("a reply id that is not a number");
    // Only an integer within the range of our ids can be one of ours: 2^32 + n or n + 0.5 is not n.
    if (!id.as_number().is_int32()) return false;
    const auto entry = pendingRequests.find(id.as_number().to_int32());
    if (entry == pendingRequests.end()) return false;
    waiter = std::move(entry->second);
    pendingRequests.erase(entry);
  }
  waiter->Complete(message);
  return true;
}

void CommandExchange::Close() {
  std::vector<Waiter> failing;
  {
    std::lock_guard<std::mutex> guard(pendingMutex);
    if (closed_) return;
    closed_ = true;
    for (const auto& entry : pendingRequests) failing.push_back(entry.second);
  }
  const auto missConnected = std::make_exception_ptr(websocket_exception("miss connected!"));
  for (const auto& waiter : failing) waiter->Fail(missConnected);
}

}  // namespace Orvane
