#pragma once
// A server on 127.0.0.1 that accepts every connection and never answers: a stalled course server
// or a captive network as the browser meets it. It reads nothing and holds each connection open
// until it goes; then every connection closes.
//
//   Testing::SilentServer stalled;
//   "http://" + stalled.HostPort() + "/"   // a navigation there waits for ever
//
// Made and destroyed on the test thread; the accepting thread is its own. Failures throw
// std::runtime_error.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Vorlane::Testing {

class SilentServer {
 public:
  SilentServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      if (listener_ >= 0) close(listener_);
      throw std::runtime_error("no silent server");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { AcceptUntilStopped(); });
  }
  ~SilentServer() {
    stopped_ = true;
    thread_.join();
    close(listener_);
    std::lock_guard lock(mutex_);
    for (int connection : connections_) close(connection);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
  int Accepted() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(connections_.size());
  }

 private:
  void AcceptUntilStopped() {
    while (!stopped_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 50) != 1) continue;
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.push_back(connection);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopped_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<int> connections_;  // guarded by mutex_
};

}  // namespace Vorlane::Testing
