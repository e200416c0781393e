#pragma once
// The wait of a test server that names what it serves in its log as it starts (Xvfb its display
// number, weston its Xwayland display): the log is read again until a line gives what pick finds
// in it, the last such line winning. Test thread only. A server that ends first, or a wait past
// 30 s, throws std::runtime_error with the given message.
#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/Eventually.h"
#include "tests/support/ProcessGroup.h"

namespace Vorlane::Testing {

struct ServerLogWait {
  const char* endedMessage;    // the server ended before its log said it
  const char* timeoutMessage;  // the log never said it
};

// pick gives what a line names, or "" for a line that names nothing.
inline std::string WaitForLogLine(Orvane::Testing::ProcessGroup& server, const std::string& log,
                                  const std::function<std::string(const std::string&)>& pick,
                                  const ServerLogWait& messages) {
  std::string found;
  const auto foundOrEnded = [&] {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      if (std::string picked = pick(line); !picked.empty()) found = picked;
    }
    return !found.empty() || server.Exited();
  };
  if (!Orvane::Testing::Eventually(foundOrEnded, std::chrono::seconds(30))) {
    throw std::runtime_error(messages.timeoutMessage);
  }
  if (found.empty()) throw std::runtime_error(messages.endedMessage);
  return found;
}

}  // namespace Vorlane::Testing
