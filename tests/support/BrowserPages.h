#pragma once
// Shared by the browser and program tests: the test pages of browser/tests/pages/ served from
// loopback, a page of them opened in the shared headless Chromium through a TabList, and the
// limit of the bounded poll.
//
//   TestSite site;                        // serves main.html, child1.html, child2.html, sent.html
//   OpenedPage opened(site.Url("main.html"));
//   std::vector<FrameRecord> frames = opened.frames;   // main frame first, contexts filled
//   opened.page.GetValue(frames[0].contextId, "#name");
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/PageDom.h"
#include "browser/TabList.h"
#include "tests/support/Eventually.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/ThreadLocale.h"

namespace Vorlane::Testing {

using Orvane::Testing::Eventually;
using Orvane::Testing::ThreadLocale;
// The browser answers in its own time; what it shows is waited for this long.
inline constexpr std::chrono::seconds kBrowserWait{15};

inline std::string ReadPageFile(const std::string& name) {
  const auto path = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "browser" / "tests" / "pages" / name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The test pages on a loopback port of their own, all of one origin.
class TestSite {
 public:
  TestSite() {
    for (const char* name : {"main.html", "child1.html", "child2.html", "sent.html"}) {
      peer_.SetHttp(std::string("/") + name, 200, ReadPageFile(name), "text/html");
    }
    // The form of child2.html has no named fields, so its submission asks for this.
    peer_.SetHttp("/sent.html?", 200, ReadPageFile("sent.html"), "text/html");
  }
  std::string Url(const std::string& page) const { return "http://" + peer_.HostPort() + "/" + page; }

 private:
  Orvane::Testing::ScriptedPeer peer_;
};

inline bool AllFramesHaveContexts(const std::vector<FrameRecord>& frames) {
  for (const FrameRecord& frame : frames) {
    if (frame.contextId <= 0) return false;
  }
  return true;
}

// A new tab of the shared browser at url, bound to a tab list of its own, waited for until it
// has loaded and frameCount frames with their execution contexts; closed again at the end.
// A new tab first holds about:blank, loaded and with a context, until the page's own document
// commits; on a loaded machine that can take a while, so the main frame's address is awaited too.
class OpenedPage {
 public:
  explicit OpenedPage(const std::string& url, int frameCount = 3) {
    list.SetHost(Orvane::Testing::HeadlessChromium::Shared().HostPort());
    opened = list.NewTab(url, page) == 1;
    ready = opened && Eventually(
                          [&] {
                            return page.IsLoaded() == 1 && page.GetFrames(frames) == frameCount &&
                                   frames[0].url == url && AllFramesHaveContexts(frames);
                          },
                          kBrowserWait);
  }
  ~OpenedPage() {
    if (opened) list.CloseTab(page);
  }
  OpenedPage(const OpenedPage&) = delete;
  OpenedPage& operator=(const OpenedPage&) = delete;

  int MainContext() const { return frames.empty() ? -1 : frames[0].contextId; }
  // The text an expression gives in a frame, for checking what an operation did.
  std::string Read(const std::string& expression, int contextId) {
    EvalRecord result;
    page.Evaluate(expression, contextId, result);
    return result.textValue;
  }

  TabList list;
  PageDom page;
  bool opened = false;
  bool ready = false;
  std::vector<FrameRecord> frames;
};

}  // namespace Vorlane::Testing
