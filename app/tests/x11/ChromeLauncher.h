#pragma once
// A user's own launcher for Debian's Chromium, as the X11 and Wayland "run chrome" tests drop it:
// Chromium refuses to run as root without --no-sandbox, so the launcher adds what the machine
// needs and the flags the test gives, notes its pid (exec keeps it) and gives a fresh profile.
// Call from the test thread.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/system/BrowserProcess.h"
#include "support/Port8888.h"
#include "support/TempFolder.h"
#include "tests/support/Eventually.h"

namespace Vorlane::Testing {

inline std::string WriteLauncher(const TempFolder& folder, const std::string& moreFlags = "") {
  const std::string path = folder.Path("chrome");
  std::ofstream(path) << "#!/bin/sh\n"
                      << "echo $$ > '" << folder.Path("pid") << "'\n"
                      << "exec '" << ChromiumPath() << "' --no-sandbox --user-data-dir='" << folder.Path("profile")
                      << "' --no-first-run --disable-gpu --disable-sync"
                      << " --disable-background-networking " << moreFlags << " \"$@\"\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

inline pid_t LauncherPid(const TempFolder& folder) {
  pid_t pid = 0;
  std::ifstream(folder.Path("pid")) >> pid;
  return pid;
}

// SIGTERM, then SIGKILL when it stays; each with a bounded wait for its end.
inline void EndBrowser(pid_t pid) {
  kill(pid, SIGTERM);
  const auto exited = [pid] { return HasExited(pid); };
  if (!Orvane::Testing::Eventually(exited, std::chrono::seconds(10))) kill(pid, SIGKILL);
  Orvane::Testing::Eventually(exited, std::chrono::seconds(10));
}

}  // namespace Vorlane::Testing
