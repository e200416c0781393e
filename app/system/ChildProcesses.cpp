#include "app/system/ChildProcesses.h"

#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace Vorlane {

ChildProcesses& ChildProcesses::Program() {
  static ChildProcesses* table = new ChildProcesses;
  return *table;
}

void ChildProcesses::Adopt(pid_t child) {
  {
    std::lock_guard<std::mutex> lock(childrenMutex_);
    exited_[child] = false;
  }
  try {
    std::thread([this, child] { Reap(child); }).detach();
  } catch (const std::system_error&) {
  }
}

bool ChildProcesses::IsAdopted(pid_t child) const {
  std::lock_guard<std::mutex> lock(childrenMutex_);
  return exited_.count(child) != 0;
}

bool ChildProcesses::HasExited(pid_t child) const {
  std::lock_guard<std::mutex> lock(childrenMutex_);
  auto found = exited_.find(child);
  return found != exited_.end() && found->second;
}

void ChildProcesses::Reap(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  std::lock_guard<std::mutex> lock(childrenMutex_);
  exited_[child] = true;
}

}  // namespace Vorlane
