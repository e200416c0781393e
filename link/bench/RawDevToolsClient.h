#pragma once
// The benchmark's yardstick: a minimal DevTools client of our own on Boost.Beast, one WebSocket to one
// page, with the same shape of work as the library's link: callers block on their own reply while one
// network thread writes the queued commands and reads every message.
//
// Made by the benchmark, which owns it; the destructor closes the socket and joins the network thread.
// Threads: Call from any number of threads at once; everything on the socket happens on the network thread.
// Failure: the constructor throws when it cannot connect; Call returns false once the socket has failed.
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <string>
#include <thread>

#include "link/bench/DevToolsWaiters.h"

namespace Orvane::Bench {

class RawDevToolsClient {
 public:
  explicit RawDevToolsClient(const std::string& webSocketUrl);  // "ws://host:port/path"
  ~RawDevToolsClient();
  RawDevToolsClient(const RawDevToolsClient&) = delete;
  RawDevToolsClient& operator=(const RawDevToolsClient&) = delete;

  // The session opening our link makes: Page.enable, Runtime.enable (not waited for),
  // Page.getResourceTree and Network.enable; the context id comes from the events it brings.
  bool Open();
  int ContextId() const { return waiters_.ContextId(); }

  // Sends {"id":<next>,"method":method,"params":params} (params: a JSON object text, or empty for none) and
  // waits for the reply when wait is true.
  bool Call(const std::string& method, const std::string& params, bool wait = true);

 private:
  void Queue(std::string frame);
  void WriteNext();
  void ReadNext();

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer incoming_;
  std::deque<std::string> outgoing_;  // network thread only
  std::thread network_;
  std::atomic<int> nextId_{0};
  DevToolsWaiters waiters_;
};

}  // namespace Orvane::Bench
