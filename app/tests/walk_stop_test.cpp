// "stop" while the running step waits in a page command that the browser holds: the browser
// keeps a page's commands while its navigation waits on a server that accepts and never answers.
// The stop fails that command, the step ends at its run-flag test, and a new start runs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/ProgramValues.h"
#include "app/tests/support/ProgramBrowser.h"
#include "app/tests/support/RecordingControls.h"
#include "app/tests/support/SilentServer.h"
#include "app/walk/CourseWalk.h"
#include "app/walk/StepChain.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScriptedPeer.h"

namespace Vorlane {
namespace {

using namespace std::chrono_literals;
using Orvane::Testing::Eventually;

std::string StalledLesson(const std::string& stalledHostPort) {
  return "<div id=\"mainid\"><h1>lesson</h1><span id=\"dct2\" class=\"c2\">test</span></div>"
         "<span id=\"right2\" onclick=\"location.assign('http://" +
         stalledHostPort + "/')\">next</span>";
}

class WalkStop : public testing::Test {
 protected:
  void SetUp() override { CreateInOrder(state_); }

  CourseRunState state_;
  CourseWalk walk_{state_};
  Testing::RecordingControls controls_;
  StepChain chain_{controls_, walk_};
};

TEST_F(WalkStop, StopEndsAStepThatWaitsOnAStalledNavigationAndANewStartRuns) {
  auto stalled = std::make_unique<Testing::SilentServer>();
  Orvane::Testing::ScriptedPeer site;
  site.SetHttp("/lesson", 200, StalledLesson(stalled->HostPort()), "text/html");
  Testing::ProgramBrowser browser;
  ASSERT_TRUE(browser.Show("http://" + site.HostPort() + "/lesson", 1));

  chain_.OnStartStop();
  // "next" was clicked and the browser went to the stalled server: the click's command waits.
  ASSERT_TRUE(Eventually([&] { return stalled->Accepted() > 0; }, 30s)) << controls_.Log();
  EXPECT_EQ(controls_.Log(), "video..\r\ncomplete..next..\r\n");
  EXPECT_FALSE(chain_.WaitUntilIdle(500ms)) << "the step should still wait in the click";

  chain_.OnStartStop();  // while the server still holds the navigation
  EXPECT_TRUE(chain_.WaitUntilIdle(10s)) << "the stop left the step waiting";
  EXPECT_EQ(controls_.StartCaption(), "start");
  EXPECT_TRUE(controls_.StartEnabled());

  // The server goes away: the browser shows its error page, which a new run finds at once.
  stalled.reset();
  ASSERT_TRUE(Eventually([&] { return browser.ReadInTop("location.href") == "chrome-error://chromewebdata/"; },
                         Testing::kBrowserWait));
  chain_.OnStartStop();
  ASSERT_TRUE(chain_.WaitUntilIdle(30s));
  EXPECT_EQ(controls_.Log(), std::string("video..\r\ncomplete..next..\r\n") + kNoLessonPage + "\r\n");
  EXPECT_EQ(controls_.StartCaption(), "start");
  EXPECT_TRUE(controls_.StartEnabled());
}

}  // namespace
}  // namespace Vorlane
