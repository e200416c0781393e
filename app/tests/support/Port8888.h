#pragma once
// The browser's fixed debugging port in the tests: whether something answers there with the
// DevTools version, whether the port is free, and a Chromium started on it.
//
//   Testing::RequirePort8888Free();            // fails the test when something else holds it
//   Testing::ChromiumOn8888 browser;           // headless, up and answering once constructed
//
// Only tests holding the CTest lock "port8888" use it. Failures throw std::runtime_error.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "app/DebuggingAddress.h"
#include "tests/support/Eventually.h"
#include "tests/support/ProcessGroup.h"

namespace Vorlane::Testing {

inline std::string ChromiumPath() {
  const char* path = std::getenv("BROV_CHROMIUM");
  return path != nullptr && *path != '\0' ? path : "/usr/bin/chromium";
}

// The reply to GET /json/version at kDebuggingLoopback, or "" when nothing answers.
inline std::string DevToolsVersion() {
  const int socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(kDebuggingPort);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  timeval limit{2, 0};
  setsockopt(socketFd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // DevTools wants the port in Host and keeps the connection open after its reply.
    const std::string request = std::string("GET /json/version HTTP/1.1\r\nHost: ") + kDebuggingLoopback + "\r\n\r\n";
    if (send(socketFd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t got; reply.find('}') == std::string::npos && (got = recv(socketFd, buffer, sizeof buffer, 0)) > 0;) {
        reply.append(buffer, static_cast<size_t>(got));
      }
    }
  }
  close(socketFd);
  return reply.find("\"Browser\"") == std::string::npos ? std::string() : reply;
}

inline bool WaitForDevTools(std::chrono::seconds limit) {
  return Orvane::Testing::Eventually([] { return !DevToolsVersion().empty(); }, limit);
}

inline bool Port8888Free() {
  const int socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int reuse = 1;  // our own closed connections in TIME_WAIT do not hold the port
  setsockopt(socketFd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(kDebuggingPort);
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  const bool free = bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(socketFd);
  return free;
}

// A browser that an earlier test ended may take a moment to let go of the port.
inline void RequirePort8888Free() {
  if (!Orvane::Testing::Eventually(Port8888Free, std::chrono::seconds(10))) {
    throw std::runtime_error("port 8888 is taken by something else; these tests need it free");
  }
}

// Chromium on 8888 with a fresh profile, its first tab at startUrl; headless, or with windows on
// the display that DISPLAY names.
class ChromiumOn8888 {
 public:
  enum class Windows { kNone, kOnDisplay };
  explicit ChromiumOn8888(const std::string& startUrl = "about:blank", Windows windows = Windows::kNone) {
    RequirePort8888Free();
    std::vector<std::string> argv = {
        ChromiumPath(),  kDebuggingPortSwitch, "--user-data-dir=" + profile_.Path("profile"),
        "--disable-gpu", "--no-first-run",     "--disable-background-networking",
        "--disable-sync"};
    if (windows == Windows::kNone) argv.push_back("--headless");
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back(startUrl);
    process_ = std::make_unique<Orvane::Testing::ProcessGroup>(argv, profile_.Path("chromium.log"));
    if (!WaitForDevTools(std::chrono::seconds(60))) throw std::runtime_error("Chromium did not answer on 8888");
  }

 private:
  TempFolder profile_;  // outlives the browser
  std::unique_ptr<Orvane::Testing::ProcessGroup> process_;
};

}  // namespace Vorlane::Testing
