#include "tests/support/ProcessGroup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Orvane::Testing {

namespace {

// Runs in the forked child, so only async-signal-safe calls until exec.
[[noreturn]] void ExecInOwnGroup(char* const* argv, int logFd, pid_t parent) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the parent died before the death signal was armed
  dup2(logFd, STDOUT_FILENO);
  dup2(logFd, STDERR_FILENO);
  int devNull = open("/dev/null", O_RDONLY);
  if (devNull >= 0) dup2(devNull, STDIN_FILENO);
  // Sockets and files of the test binary are none of the child's business.
  syscall(SYS_close_range, 3U, ~0U, 0U);
  execv(argv[0], argv);
  _exit(127);
}

}  // namespace

ProcessGroup::ProcessGroup(const std::vector<std::string>& argv, const std::string& logPath) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (logFd < 0) throw std::runtime_error("cannot create " + logPath + ": " + std::strerror(errno));
  owner_ = getpid();
  leader_ = fork();
  if (leader_ == 0) ExecInOwnGroup(args.data(), logFd, owner_);
  int forkError = errno;
  close(logFd);
  if (leader_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(forkError));
  // Also set from here so that a Kill() right after the fork already reaches the group.
  setpgid(leader_, leader_);
}

ProcessGroup::~ProcessGroup() { Kill(); }

bool ProcessGroup::Exited() {
  if (reaped_) return true;
  int status = 0;
  reaped_ = waitpid(leader_, &status, WNOHANG) == leader_;
  return reaped_;
}

void ProcessGroup::Kill() {
  if (leader_ <= 0 || getpid() != owner_) return;
  kill(-leader_, SIGKILL);
  if (!reaped_) {
    int status = 0;
    while (waitpid(leader_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  reaped_ = true;
  leader_ = -1;
}

}  // namespace Orvane::Testing
