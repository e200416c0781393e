#pragma once
// The demo course site of site/, served by its own script on a free loopback port for as long as
// this object lives:
//
//   CourseSiteServer site;
//   ASSERT_NE(site.Port(), 0) << site.Output();
//   site.Url("lesson.html?n=1");
//
// The script's output goes to a log file of its own; its first line is the port. A binary that
// uses it defines BROV_SOURCE_DIR, the source tree with a trailing '/'.
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BrowserPages.h"
#include "tests/support/ProcessGroup.h"

namespace Vorlane::Testing {

class CourseSiteServer {
 public:
  CourseSiteServer() : log_(FreshLogPath()) {
    server_ = std::make_unique<Orvane::Testing::ProcessGroup>(
        std::vector<std::string>{BROV_SOURCE_DIR "site/serve.sh", "0"}, log_);
    // A server that has exited will never print its port: stop waiting then.
    Eventually([&] { return (port_ = ReadPort()) != 0 || server_->Exited(); }, kBrowserWait);
  }
  ~CourseSiteServer() {
    server_.reset();  // ends the server and everything it started
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
  }
  CourseSiteServer(const CourseSiteServer&) = delete;
  CourseSiteServer& operator=(const CourseSiteServer&) = delete;

  int Port() const { return port_; }  // 0 when the server did not say its port in time
  std::string Url(const std::string& page) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + page; }
  std::string Output() const {
    std::ifstream log(log_);
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
  }

 private:
  // The log is opened for appending, so a name left behind by another run must not be reused.
  static std::string FreshLogPath() {
    static std::atomic<int> started{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("brov-course-site-" + std::to_string(getpid()) + "-" + std::to_string(++started) + ".log");
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return path.string();
  }

  // The port from the log's first line; 0 while that line is not complete.
  int ReadPort() const {
    std::ifstream log(log_);
    std::string line;
    if (!std::getline(log, line) || log.eof()) return 0;
    int port = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), port);
    return error == std::errc() && end == line.data() + line.size() ? port : 0;
  }

  // The test thread's, like the server it starts.
  std::string log_;
  std::unique_ptr<Orvane::Testing::ProcessGroup> server_;
  int port_ = 0;
};

}  // namespace Vorlane::Testing
