#pragma once
// One Xvfb X server per test binary, started on first use on a display number it picks itself
// (-displayfd), with DISPLAY pointing at it from then on. It ends with the binary.
//
//   Testing::SharedXvfb();   // then Qt's xcb platform, Xlib and a headed browser use it
//
// Call from the test thread. Failures throw std::runtime_error.
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "ServerLog.h"
#include "TempFolder.h"
#include "tests/support/ProcessGroup.h"

namespace Vorlane::Testing {

class Xvfb {
 public:
  Xvfb() {
    const std::string log = folder_.Path("xvfb.log");
    // -displayfd 1 writes the chosen display number to standard output, that is to the log.
    process_ = std::make_unique<Orvane::Testing::ProcessGroup>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
        log);
    const auto number = [](const std::string& line) {
      const bool digits = !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
      return digits ? ":" + line : std::string();
    };
    display_ = WaitForLogLine(*process_, log, number, {"Xvfb ended at start", "Xvfb gave no display number"});
    setenv("DISPLAY", display_.c_str(), 1);
  }

  const std::string& Display() const { return display_; }

 private:
  TempFolder folder_;
  std::unique_ptr<Orvane::Testing::ProcessGroup> process_;
  std::string display_;
};

inline Xvfb& SharedXvfb() {
  static Xvfb* server = new Xvfb;  // ends with the process, as its group does
  return *server;
}

}  // namespace Vorlane::Testing
