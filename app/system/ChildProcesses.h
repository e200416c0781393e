#pragma once
// The processes the program started: each gets a thread of ours that waits for it and reaps
// it, so none stays a zombie, and that records that it has exited. One table for the whole
// program; it is never freed, since reaping threads may still run when the program ends.
// Any thread; none throws. Failure: a reaping thread that cannot be made leaves the child to
// be reaped at our exit, and it then counts as running while it runs.
#include <sys/types.h>

#include <mutex>
#include <unordered_map>

namespace Vorlane {

class ChildProcesses {
 public:
  static ChildProcesses& Program();

  void Adopt(pid_t child);  // a child just started by this process
  bool IsAdopted(pid_t child) const;
  bool HasExited(pid_t child) const;  // false for a child that was not adopted

 private:
  ChildProcesses() = default;
  void Reap(pid_t child);

  mutable std::mutex childrenMutex_;
  std::unordered_map<pid_t, bool> exited_;  // guarded by childrenMutex_
};

}  // namespace Vorlane
