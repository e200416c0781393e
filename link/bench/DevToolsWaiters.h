#pragma once
// What the benchmark's own clients share: the command text they send, the reading of a reply's id, and
// the table of callers waiting for their replies.
//
// One table per client, owned by it. Threads: Register and Wait from caller threads, Complete and FailAll
// from the client's network thread, all at once. Failure: Wait gives false for a command failed by FailAll.
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Orvane::Bench {

// {"id":<id>,"method":"<method>"[,"params":<params>]}, params being a JSON object text or empty.
inline std::string CommandText(int id, const std::string& method, const std::string& params) {
  std::string text = "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\"";
  if (!params.empty()) text += ",\"params\":" + params;
  return text + "}";
}

// The integer after key in text, or -1.
inline int NumberAfter(const std::string& text, const char* key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  return std::atoi(text.c_str() + at + std::strlen(key));
}

// The id of a reply (the browser writes "id" first), or -1 for an event.
inline int ReplyId(const std::string& text) {
  return text.compare(0, 6, "{\"id\":") == 0 ? std::atoi(text.c_str() + 6) : -1;
}

// The first context id an event announces, or 0.
inline int ContextIdIn(const std::string& text) {
  if (text.find("Runtime.executionContextCreated") == std::string::npos) return 0;
  return NumberAfter(text, "\"context\":{\"id\":");
}

class DevToolsWaiters {
 public:
  struct Waiter {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;  // guarded by m
    bool ok = false;    // guarded by m
  };

  // Null once the table has failed.
  std::shared_ptr<Waiter> Register(int id) {
    auto waiter = std::make_shared<Waiter>();
    std::lock_guard<std::mutex> guard(waitersMutex);
    if (failed_) return nullptr;
    waiters_[id] = waiter;
    return waiter;
  }
  static bool Wait(Waiter& waiter) {
    std::unique_lock<std::mutex> lock(waiter.m);
    waiter.cv.wait(lock, [&] { return waiter.done; });
    return waiter.ok;
  }
  void Complete(int id) {
    std::shared_ptr<Waiter> waiter;
    {
      std::lock_guard<std::mutex> guard(waitersMutex);
      const auto found = waiters_.find(id);
      if (found == waiters_.end()) return;
      waiter = found->second;
      waiters_.erase(found);
    }
    Settle(*waiter, true);
  }
  // One received message: a reply wakes its caller; an event may announce the first context.
  void Deliver(const std::string& text) {
    const int id = ReplyId(text);
    if (id >= 0) {
      Complete(id);
    } else if (contextId_.load() == 0) {
      contextId_ = ContextIdIn(text);
    }
  }
  int ContextId() const { return contextId_.load(); }
  void FailAll() {
    std::lock_guard<std::mutex> guard(waitersMutex);
    failed_ = true;
    for (auto& entry : waiters_) Settle(*entry.second, false);
    waiters_.clear();
  }

 private:
  static void Settle(Waiter& waiter, bool ok) {
    {
      std::lock_guard<std::mutex> guard(waiter.m);
      waiter.ok = ok;
      waiter.done = true;
    }
    waiter.cv.notify_one();
  }

  std::atomic<int> contextId_{0};
  std::mutex waitersMutex;
  std::map<int, std::shared_ptr<Waiter>> waiters_;  // guarded by waitersMutex
  bool failed_ = false;                             // guarded by waitersMutex
};

// The session opening our link makes: Page.enable, Runtime.enable (not waited for), Page.getResourceTree
// and Network.enable.
template <class Client>
bool OpenLikeTheLink(Client& client) {
  if (!client.Call("Page.enable", "")) return false;
  client.Call("Runtime.enable", "", false);
  return client.Call("Page.getResourceTree", "") &&
         client.Call("Network.enable", R"({"maxTotalBufferSize":32768,"maxResourceBufferSize":524288})");
}

}  // namespace Orvane::Bench
