// A run against a browser that lists no page target, or whose first tab shows no lesson page,
// ends after its first step: the log says so, the start button reads "start" and is enabled
// again, and no "all done" box comes up.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramValues.h"
#include "app/tests/support/ProgramBrowser.h"
#include "app/tests/support/RecordingControls.h"
#include "app/walk/CourseWalk.h"
#include "app/walk/StepChain.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScriptedPeer.h"

namespace Vorlane {
namespace {

using namespace std::chrono_literals;
using Orvane::Testing::HeadlessChromium;
using Testing::kBrowserWait;
using Testing::ProgramBrowser;
using Testing::RecordingControls;

bool HasType(HeadlessChromium& chromium, const std::string& type) {
  for (const auto& target : chromium.ListTargets()) {
    if (target.type == type) return true;
  }
  return false;
}

void ClosePages(HeadlessChromium& chromium) {
  for (const auto& target : chromium.ListTargets()) {
    if (target.type == "page") chromium.ClosePage(target.id);
  }
}

class WalkWithoutPage : public testing::Test {
 protected:
  void SetUp() override { CreateInOrder(state_); }

  // One run from the start button on, up to its end.
  void Run() {
    chain_.OnStartStop();
    ASSERT_TRUE(chain_.WaitUntilIdle(30s));
  }
  void ExpectEndedAtTheFirstStep(const std::string& line = "please run the chrome in this.") {
    EXPECT_EQ(controls_.Log(), line + "\r\n");
    EXPECT_EQ(controls_.Status(), line);
    EXPECT_EQ(controls_.StartCaption(), "start");
    EXPECT_TRUE(controls_.StartEnabled());
    EXPECT_EQ(controls_.Changes(), (std::vector<std::string>{"disabled", "caption stop", "enabled", "caption start"}));
  }

  CourseRunState state_;
  CourseWalk walk_{state_};
  RecordingControls controls_;
  StepChain chain_{controls_, walk_};
};

TEST_F(WalkWithoutPage, ABrowserWhoseOnlyTabWasClosedEndsTheRunAtTheFirstStep) {
  ProgramBrowser browser;
  ClosePages(browser.Chromium());
  ASSERT_TRUE(Orvane::Testing::Eventually([&] { return !HasType(browser.Chromium(), "page"); }, kBrowserWait));
  Run();
  ExpectEndedAtTheFirstStep();
  EXPECT_TRUE(state_.pageList->empty());
}

// Without picking by type the walk would take the service worker for the lesson page.
TEST_F(WalkWithoutPage, AListWithATargetButNoneOfTypePageEndsTheRunAtTheFirstStep) {
  Orvane::Testing::ScriptedPeer site;
  site.SetHttp("/worker.js", 200, "self.addEventListener('fetch', () => {});", "text/javascript");
  site.SetHttp("/page", 200, "<script>navigator.serviceWorker.register('/worker.js');</script>", "text/html");
  ProgramBrowser browser("http://" + site.HostPort() + "/page");
  ASSERT_TRUE(Orvane::Testing::Eventually([&] { return HasType(browser.Chromium(), "service_worker"); }, kBrowserWait));
  ClosePages(browser.Chromium());
  ASSERT_TRUE(Orvane::Testing::Eventually([&] { return !HasType(browser.Chromium(), "page"); }, kBrowserWait));
  ASSERT_TRUE(HasType(browser.Chromium(), "service_worker")) << "the worker went with its page";
  Run();
  ExpectEndedAtTheFirstStep();
  EXPECT_FALSE(state_.pageList->empty()) << "the worker is listed";
}

// Every read of such a page is empty: without the check an empty card would count as finished and
// an empty title as the skipped one, and the run would claim "all done.".
struct OtherPage {
  const char* name;
  const char* path;  // served by the test's site; nullptr: url as it is
  const char* url;
};

// One case a row.
// clang-format off
const OtherPage kOtherPages[] = {
    {.name = "Blank", .path = nullptr, .url = "about:blank"},
    {.name = "AnotherSite", .path = "/news", .url = nullptr},
    {.name = "ErrorPageOfAServerThatIsDown", .path = nullptr, .url = "http://127.0.0.1:9/"},
};
// clang-format on

class WalkOnAnotherPage : public WalkWithoutPage, public testing::WithParamInterface<OtherPage> {};

TEST_P(WalkOnAnotherPage, EndsTheRunAtTheFirstStepAskingForTheLessonPage) {
  const OtherPage& c = GetParam();
  Orvane::Testing::ScriptedPeer site;
  site.SetHttp("/news", 200, "<!doctype html><h1>news</h1><iframe name='ad' src='about:blank'></iframe>", "text/html");
  const std::string url = c.path != nullptr ? "http://" + site.HostPort() + c.path : c.url;
  ProgramBrowser browser(url);
  ASSERT_TRUE(Orvane::Testing::Eventually(
      [&] {
        PageDom page;
        return browser.FirstPage(page) && page.GetUrl() == url &&
               browser.ReadInTop("document.readyState") == "complete";
      },
      kBrowserWait));
  Run();
  ExpectEndedAtTheFirstStep(kNoLessonPage);
}

INSTANTIATE_TEST_SUITE_P(WalkWithoutPage, WalkOnAnotherPage, testing::ValuesIn(kOtherPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vorlane
