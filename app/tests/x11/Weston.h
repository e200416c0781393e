#pragma once
// A headless Weston with Xwayland for one test, as a Wayland desktop runs one: WAYLAND_DISPLAY
// and XDG_RUNTIME_DIR name its socket and DISPLAY its Xwayland server while the object lives;
// the three are put back when it ends, and Weston with Xwayland ends with it.
//
// Call from the test thread. Failures throw std::runtime_error.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/ServerLog.h"
#include "support/TempFolder.h"
#include "tests/support/ProcessGroup.h"

namespace Vorlane::Testing {

class Weston {
 public:
  Weston() {
    for (const char* name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DISPLAY"}) {
      const char* value = getenv(name);
      saved_[name] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }
    // Weston 10 binds Xwayland's socket there but does not make the folder as X servers do.
    if (mkdir("/tmp/.X11-unix", 0777) == 0) chmod("/tmp/.X11-unix", 01777);
    const std::string log = runtime_.Path("weston.log");
    setenv("XDG_RUNTIME_DIR", RuntimeFolder().c_str(), 1);  // mkdtemp made it 0700, as Wayland wants
    process_ = std::make_unique<Orvane::Testing::ProcessGroup>(
        std::vector<std::string>{"/usr/bin/weston", "--backend=headless-backend.so", "--xwayland",
                                 "--socket=" + std::string(kSocket), "--idle-time=0"},
        log);
    const auto xwayland = [](const std::string& line) {
      const std::string marker = "xserver listening on display ";
      const size_t at = line.find(marker);
      return at == std::string::npos ? std::string() : line.substr(at + marker.size());
    };
    const std::string ended = "weston ended at start; see " + log;
    display_ = WaitForLogLine(*process_, log, xwayland, {ended.c_str(), "weston started no Xwayland"});
    setenv("WAYLAND_DISPLAY", kSocket, 1);
    setenv("DISPLAY", display_.c_str(), 1);
  }
  ~Weston() {
    process_.reset();
    // Killed, Xwayland leaves its lock and socket behind.
    const std::string number = display_.substr(display_.find(':') + 1);
    unlink(("/tmp/.X" + number + "-lock").c_str());
    unlink(("/tmp/.X11-unix/X" + number).c_str());
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  // As the compositor binds it and its clients find it.
  std::string SocketPath() const { return RuntimeFolder() + "/" + kSocket; }

 private:
  std::string RuntimeFolder() const {
    std::string folder = runtime_.Path("");
    folder.pop_back();  // the name's '/'
    return folder;
  }

  static constexpr char kSocket[] = "vorlane-wayland";
  TempFolder runtime_;
  std::map<std::string, std::optional<std::string>> saved_;
  std::unique_ptr<Orvane::Testing::ProcessGroup> process_;
  std::string display_;
};

}  // namespace Vorlane::Testing
