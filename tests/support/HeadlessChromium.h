#pragma once
// One headless Chromium per test binary, started on first use:
//
//   auto& browser = Orvane::Testing::HeadlessChromium::Shared();
//   auto page = browser.OpenPage("about:blank");      // page.webSocketDebuggerUrl to attach
//   ... BrovLink on browser.HostPort() ...
//   browser.ClosePage(page.id);
//
// The browser gets a fresh profile folder and its own process group; both go away when the
// test binary exits, and the browser dies with the binary if that crashes. Call Shared() from
// the test thread: the browser is tied to the life of the thread that starts it.
// A test that needs a browser on one fixed port (the program's 8888) makes one of its own with
// OnPort(port, url), which starts on url and fails at once when something else holds the port.
// BROV_CHROMIUM overrides the program path. Failures throw std::runtime_error (a failed test).
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ProcessGroup.h"

namespace Orvane::Testing {

class HeadlessChromium {
 public:
  struct Target {
    std::string id, type, url, title, webSocketDebuggerUrl;
  };

  static HeadlessChromium& Shared();
  // A browser of the caller's on exactly port, its first tab at startUrl.
  static std::unique_ptr<HeadlessChromium> OnPort(int port, const std::string& startUrl = "about:blank");
  ~HeadlessChromium();
  HeadlessChromium(const HeadlessChromium&) = delete;
  HeadlessChromium& operator=(const HeadlessChromium&) = delete;

  int Port() const { return port_; }
  std::string HostPort() const;  // "127.0.0.1:<port>"

  std::vector<Target> ListTargets();        // GET /json/list
  Target OpenPage(const std::string& url);  // PUT /json/new?<url>
  void ClosePage(const std::string& id);    // GET /json/close/<id>

 private:
  HeadlessChromium(int port, const std::string& startUrl);  // port 0: any free port
  bool Listening();                                         // the DevTools port is open
  void WaitForPort();
  std::string LogTail() const;
  std::string Fetch(const char* method, const std::string& target);

  struct TempFolder {
    TempFolder();   // a fresh folder under /tmp
    ~TempFolder();  // removes it with everything in it
    std::string path;
  };

  // All owned by the thread that called Shared() first; fixed once the browser is up.
  // The profile is declared before the browser, so the browser ends before its folder goes.
  TempFolder profile_;
  std::unique_ptr<ProcessGroup> process_;
  int port_ = 0;
};

}  // namespace Orvane::Testing
