#pragma once
// The benchmark's floor: the least a DevTools client on cpprestsdk alone does per command, as the best
// use of that library we found: one websocket_callback_client; each message body read on the sending
// thread (ReadyTextMessage) with one send in the client at a time; each reply taken from its message (a
// finished task in cpprestsdk 2.10) on the network thread and handed to its waiter there. No JSON beyond
// the reply's id.
//
// Made by the benchmark, which owns it; the destructor closes the client and waits for the close.
// Threads: Call from any number of threads at once; replies are read on the client's network thread.
// Failure: the constructor throws when it cannot connect; Call returns false once the connection failed.
#include <cpprest/ws_client.h>

#include <atomic>
#include <mutex>
#include <string>

#include "link/bench/DevToolsWaiters.h"

namespace Orvane::Bench {

class FloorDevToolsClient {
 public:
  explicit FloorDevToolsClient(const std::string& webSocketUrl);
  ~FloorDevToolsClient();
  FloorDevToolsClient(const FloorDevToolsClient&) = delete;
  FloorDevToolsClient& operator=(const FloorDevToolsClient&) = delete;

  // The session opening our link makes.
  bool Open() { return OpenLikeTheLink(*this); }
  int ContextId() const { return waiters_.ContextId(); }

  // Sends {"id":<next>,"method":method,"params":params} and waits for the reply when wait is true.
  bool Call(const std::string& method, const std::string& params, bool wait = true);

 private:
  web::websockets::client::websocket_callback_client client_;
  std::mutex sendMutex;  // one send in the client at a time
  std::atomic<int> nextId_{0};
  DevToolsWaiters waiters_;
};

}  // namespace Orvane::Bench
