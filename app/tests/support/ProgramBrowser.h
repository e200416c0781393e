#pragma once
// Headless Chromium on the program's own port 8888, for the tests that run the walk: the walk
// lists the tabs at kDebuggingHost and binds the first page target. A suite makes one in
// SetUpTestSuite and drops it in TearDownTestSuite, so that other suites may take the port;
// the test binary holds the port8888 lock, and a port taken by something else fails the suite.
//
//   browser = std::make_unique<ProgramBrowser>(url);   // first tab at url
//   ASSERT_TRUE(browser->Show(url2, 3));               // first tab shows url2 with its 3 frames
//
// Test thread only.
#include <memory>
#include <string>
#include <vector>

#include "app/DebuggingAddress.h"
#include "browser/PageDom.h"
#include "browser/TabList.h"
#include "tests/support/BrowserPages.h"
#include "tests/support/Eventually.h"
#include "tests/support/HeadlessChromium.h"

namespace Vorlane::Testing {

class ProgramBrowser {
 public:
  explicit ProgramBrowser(const std::string& startUrl = "about:blank")
      : chromium_(Orvane::Testing::HeadlessChromium::OnPort(kDebuggingPort, startUrl)) {
    list_.SetHost(chromium_->HostPort());
  }

  Orvane::Testing::HeadlessChromium& Chromium() { return *chromium_; }

  // The first page target of the browser's list, as the walk picks it; false when there is none.
  bool FirstPage(PageDom& page) {
    std::vector<PageDom> pages;
    list_.GetTabs(pages);
    for (const PageDom& listed : pages) {
      if (listed.GetType() == "page") {
        page = listed;
        return true;
      }
    }
    return false;
  }

  // Loads url in the first page target and waits until it shows frameCount frames, each with its
  // document loaded in the context listed.
  bool Show(const std::string& url, int frameCount) {
    if (!FirstPage(page_) || page_.Navigate(url, "") != 1) return false;
    return WaitForFrames(url, frameCount);
  }

  // Waits until the first page target shows url with frameCount frames, loaded as above.
  bool WaitForFrames(const std::string& url, int frameCount) {
    if (!FirstPage(page_)) return false;
    return Orvane::Testing::Eventually(
        [&] {
          if (page_.GetFrames(frames) != frameCount || !AllFramesHaveContexts(frames)) return false;
          if (frames.front().url != url) return false;
          for (const FrameRecord& frame : frames) {
            if (Read("document.readyState + location.href", frame.contextId) != "complete" + frame.url) return false;
          }
          return true;
        },
        kBrowserWait);
  }

  // What an expression gives in a frame of the page last shown.
  std::string Read(const std::string& expression, int contextId) {
    EvalRecord result;
    page_.Evaluate(expression, contextId, result);
    return result.textValue;
  }
  // In the top frame of whatever the first page target shows now.
  std::string ReadInTop(const std::string& expression) {
    if (!FirstPage(page_) || page_.GetFrames(frames) == 0) return "no page";
    return Read(expression, frames.front().contextId);
  }
  // In the first frame of the page last shown whose URL holds urlPart.
  std::string ReadIn(const std::string& expression, const std::string& urlPart) {
    for (const FrameRecord& frame : frames) {
      if (frame.url.find(urlPart) != std::string::npos) return Read(expression, frame.contextId);
    }
    return "no frame " + urlPart;
  }

  std::vector<FrameRecord> frames;  // of the page last shown

 private:
  std::unique_ptr<Orvane::Testing::HeadlessChromium> chromium_;
  TabList list_;
  PageDom page_;
};

}  // namespace Vorlane::Testing
