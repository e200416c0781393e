#pragma once
// A child program in a process group of its own, so that it and everything it starts
// can be ended together. The child also dies with the thread that started it.
#include <sys/types.h>

#include <string>
#include <vector>

namespace Orvane::Testing {

class ProcessGroup {
 public:
  // Starts argv[0] (a path) with its stdout and stderr appended to logPath.
  // Throws std::runtime_error when the child cannot be created.
  ProcessGroup(const std::vector<std::string>& argv, const std::string& logPath);
  ~ProcessGroup();  // same as Kill()
  ProcessGroup(const ProcessGroup&) = delete;
  ProcessGroup& operator=(const ProcessGroup&) = delete;

  // True once the group leader has exited (it is then reaped).
  bool Exited();
  // SIGKILL to the whole group, then reaps the leader. Only the creating process does this.
  void Kill();

 private:
  pid_t leader_ = -1;
  pid_t owner_ = -1;  // our pid at spawn: a forked copy of the test must not end the group
  bool reaped_ = false;
};

}  // namespace Orvane::Testing
