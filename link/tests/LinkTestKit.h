#pragma once
// Small helpers shared by the link's tests: the bounded wait (from tests/support), a captured
// standard output, and the probe that reaches the link's private steps, request counter and archives.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "link/BrovLink.h"
#include "link/WireText.h"
#include "tests/support/Eventually.h"

namespace Orvane {

class BrovLinkProbe {
 public:
  // The steps a command member takes, for tests that drive one on its own.
  template <class Read>
  static int RunCommand(BrovLink& link, const char16_t* method, const web::json::value* params, Read&& read) {
    return link.RunCommand(method, params, std::forward<Read>(read));
  }
  static int RunCommand(BrovLink& link, const char16_t* method, const web::json::value* params) {
    return link.RunCommand(method, params);
  }
  static pplx::task<web::json::value> PostCommand(BrovLink& link, const char16_t* method,
                                                  const web::json::value* params) {
    return link.PostCommand(method, params);
  }
  static void DispatchEvent(BrovLink& link, const web::json::value& message) { link.DispatchEvent(message); }
  static void ParseFrameTree(BrovLink& link, const web::json::value& reply) { link.ParseFrameTree(reply); }

  static void SetLastRequestId(BrovLink& link, int32_t id) { link.nextRequestId = id; }
  // While held, an event that changes the page state stops the link's network thread in its handler.
  static std::unique_lock<std::mutex> HoldPageState(BrovLink& link) { return std::unique_lock(link.stateMutex); }
  // Records of each archive: {live, retired}.
  static std::pair<size_t, size_t> Frames(BrovLink& link) {
    std::lock_guard<std::mutex> guard(link.stateMutex);
    return {link.frameArchive.LiveCount(), link.frameArchive.RetiredCount()};
  }
  static std::pair<size_t, size_t> Contexts(BrovLink& link) {
    std::lock_guard<std::mutex> guard(link.stateMutex);
    return {link.contextArchive.LiveCount(), link.contextArchive.RetiredCount()};
  }
};

namespace Testing {

inline BrovLink* NewLink(const std::string& url) { return new BrovLink(FromWire(url).c_str()); }

// Sends one command through the link's exchange and keeps its reply.
inline int Send(BrovLink& link, const char16_t* method, const web::json::value* params,
                web::json::value* reply = nullptr) {
  return BrovLinkProbe::RunCommand(link, method, params, [reply](const web::json::value& r) {
    if (reply) *reply = r;
    return 1;
  });
}

// Standard output redirected into a pipe until destroyed; Wait reads with a bounded poll.
class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    saved_ = dup(STDOUT_FILENO);
    dup2(fds_[1], STDOUT_FILENO);
  }
  ~StdoutCapture() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    close(fds_[0]);
    close(fds_[1]);
  }
  // True once what was written so far contains needle.
  bool WaitFor(const std::string& needle, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (text_.find(needle) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fds_[0], POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(fds_[0], buffer, sizeof buffer);
      if (n > 0) text_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  const std::string& Text() const { return text_; }

 private:
  int fds_[2];
  int saved_;
  std::string text_;
};

inline const std::string kDestroyedLine = "\xB6\xD4\xCF\xF3\xCF\xFA\xBB\xD9\x20\x0A";

}  // namespace Testing
}  // namespace Orvane
