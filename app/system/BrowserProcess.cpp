#include "app/system/BrowserProcess.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <QCoreApplication>

#include "app/system/ChildProcesses.h"
#include "app/system/CompositorClients.h"
#include "app/system/WindowSearch.h"

extern char** environ;

namespace Vorlane {
namespace {

constexpr long kYearMs = 31536000L;
constexpr std::chrono::milliseconds kScanPause(50);  // keeps the wait off the processor

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A relative path names a program from our folder, not from the one it is about to run in.
std::string FromOurFolder(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char* ours = getcwd(nullptr, 0);
  if (ours == nullptr) return path;
  std::string absolute = std::string(ours) + "/" + path;
  free(ours);
  return absolute;
}

bool Matches(const ClientWindow& window, pid_t processId, const WindowWait& wait) {
  if (wait.visibleOnly && !window.viewable) return false;
  if (window.processId != processId) return false;
  if (!wait.titlePart.empty() && window.title.find(wait.titlePart) == std::string::npos) return false;
  return wait.classPart.empty() || window.className.find(wait.classPart) != std::string::npos;
}

unsigned long FindWindow(WindowSearch& search, pid_t processId, const WindowWait& wait) {
  for (const ClientWindow& window : search.Scan()) {
    if (Matches(window, processId, wait)) return window.id;
  }
  return 0;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

pid_t RunProgram(const std::string& path, std::string_view commandLine, const std::string& workingFolder,
                 ProcessInformation* information, bool /*keepHandles*/) {
  if (information != nullptr) *information = ProcessInformation{};
  const std::string programPath = FromOurFolder(path);
  const std::string folder = workingFolder.empty() ? FolderOf(programPath) : workingFolder;
  std::vector<std::string> words = SplitCommandLine(commandLine);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Only standard input, output and error go along, and the program gets a session of its own,
  // so that neither our sockets nor a signal to our terminal or group reach it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t child = 0;
  const int failed = posix_spawn(&child, programPath.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return 0;

  ChildProcesses::Program().Adopt(child);
  if (information != nullptr) *information = ProcessInformation{child, child};
  return child;
}

bool HasExited(pid_t processId) {
  ChildProcesses& children = ChildProcesses::Program();
  if (children.IsAdopted(processId)) return children.HasExited(processId);
  return kill(processId, 0) == -1 && errno == ESRCH;
}

bool TerminateProcessById(pid_t processId) {
  if (processId == 0) _exit(0);
  if (processId < 0) return false;  // a negative id would name a whole process group
  return kill(processId, SIGKILL) == 0;
}

unsigned long WaitForProcessWindow(pid_t processId, const WindowWait& wait) {
  if (processId == 0) return 0;
  const long limitMs = wait.timeLimitMs == -1 ? kYearMs : wait.timeLimitMs;
  const auto start = std::chrono::steady_clock::now();
  WindowSearch search;
  // A window the compositor shows natively has no X id and cannot be told by title or class.
  const std::string compositor =
      wait.titlePart.empty() && wait.classPart.empty() ? SessionCompositorSocket() : std::string();
  while (std::chrono::steady_clock::now() - start <= std::chrono::milliseconds(limitMs)) {
    if (unsigned long window = FindWindow(search, processId, wait); window != 0) return window;
    if (!compositor.empty() && ConnectedToSocket(processId, compositor)) return 0;
    if (HasExited(processId)) return 0;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(kScanPause);
  }
  return 0;
}

}  // namespace Vorlane
