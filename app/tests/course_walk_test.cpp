// The walk's decisions, one step at a time, on small pages of the test's own in the real browser
// on the program's port: what each step logs, pauses, clicks and hands on, with the run state
// set up as an earlier step would have left it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramValues.h"
#include "app/tests/support/ProcessLocale.h"
#include "app/tests/support/ProgramBrowser.h"
#include "app/tests/support/RecordingHost.h"
#include "app/walk/CourseWalk.h"
#include "tests/support/ScriptedPeer.h"

namespace Vorlane {
namespace {

using Testing::ProcessLocale;
using Testing::ProgramBrowser;
using Testing::RecordingHost;
using Events = std::vector<std::string>;

// The pages of one case: what the lesson shows. A click on one of the site's controls adds its
// name to the data-clicked attribute of the body of the frame it is in.
struct Lesson {
  bool testTab = false;
  const char* title = "第1课";  // nullptr: no title element
  const char* card = "ans-attach-ct";
  bool quiz = false;
  bool paused = false;
  const char* rate = "1x";
};

constexpr char kMark[] =
    "<script>function mark(name) { document.body.dataset.clicked = "
    "(document.body.dataset.clicked || '') + name + ' '; }</script>";

std::string TopPage(const Lesson& lesson, const std::vector<std::pair<std::string, std::string>>& frames) {
  std::string html = std::string("<!doctype html><meta charset='utf-8'><body>") + kMark + "<div id='mainid'>";
  if (lesson.title != nullptr) html += std::string("<h1>") + lesson.title + "</h1>";
  html += std::string("<span id='dct2' class='") + (lesson.testTab ? "c2 currents" : "c2") + "'>测验</span>";
  html += "<span id='right2' onclick=\"mark('right2')\">next</span></div>";
  for (const auto& [name, path] : frames) html += "<iframe name='" + name + "' src='" + path + "'></iframe>";
  return html + "</body>";
}

// Built node by node, as a parser would close the p before the div.
std::string CardPage(const Lesson& lesson, const std::string& playerPath) {
  return std::string(
             "<!doctype html><meta charset='utf-8'><body><script>"
             "let node = document.body.appendChild(document.createElement('div'));"
             "node.id = 'ext-gen1038';"
             "for (const tag of ['div', 'div', 'p', 'div'])"
             "  node = node.appendChild(document.createElement(tag));"
             "node.className = '") +
         lesson.card + "';</script><iframe src='" + playerPath + "'></iframe></body>";
}

std::string PlayerPage(const Lesson& lesson) {
  std::string html = std::string("<!doctype html><meta charset='utf-8'><body>") + kMark +
                     "<div id='video'><button onclick=\"mark('big')\">play</button><div class='vjs-control-bar'>";
  html += std::string("<button class='vjs-play-control vjs-control vjs-button ") +
          (lesson.paused ? "vjs-paused" : "vjs-playing") + "' onclick=\"mark('play')\">";
  html += std::string("<span class='vjs-control-text'>") + (lesson.paused ? "播放" : "暂停") + "</span></button>";
  html += "<div class='vjs-playback-rate vjs-menu-button vjs-menu-button-popup vjs-control vjs-button'>";
  html += std::string("<div class='vjs-playback-rate-value'>") + lesson.rate + "</div>";
  html +=
      "<div class='vjs-menu'><ul><li><span class='vjs-menu-item-text' onclick=\"mark('rate')\">2x</span></li>"
      "</ul></div></div></div></div>";
  if (lesson.quiz) {
    html +=
        "<div id='videoquiz-1037'><ul><li><label><input type='radio' value=\"true\"></label></li></ul>"
        "<button id='ext-gen1043' onclick=\"mark('submit')\">ok</button></div>";
  }
  return html + "</body>";
}

class WalkStep : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    site_ = &peer_.emplace();
    browser_ = new ProgramBrowser();
  }
  static void TearDownTestSuite() {
    delete browser_;
    peer_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(utf8_.Available());
    CreateInOrder(state_);
  }

  // Serves the lesson under a path of its own and shows it in the browser's first tab.
  void ShowLesson(const Lesson& lesson) {
    const std::string base = "/case" + std::to_string(++served_);
    std::vector<std::pair<std::string, std::string>> frames;
    if (!lesson.testTab) frames.push_back({"iframe", base + "/card"});
    site_->SetHttp(base + "/lesson", 200, TopPage(lesson, frames), "text/html");
    site_->SetHttp(base + "/card", 200, CardPage(lesson, base + "/video"), "text/html");
    site_->SetHttp(base + "/video", 200, PlayerPage(lesson), "text/html");
    ASSERT_TRUE(browser_->Show(Url(base + "/lesson"), lesson.testTab ? 1 : 3));
  }
  // Serves a page with the given frames (name, path) and shows it.
  void ShowFrames(const std::vector<std::pair<std::string, std::string>>& frames) {
    const std::string base = "/case" + std::to_string(++served_);
    std::vector<std::pair<std::string, std::string>> served;
    for (const auto& [name, path] : frames) {
      site_->SetHttp(base + path, 200, "<!doctype html><body>" + path + "</body>", "text/html");
      served.push_back({name, base + path});
    }
    site_->SetHttp(base + "/page", 200, TopPage(Lesson{}, served), "text/html");
    ASSERT_TRUE(browser_->Show(Url(base + "/page"), 1 + static_cast<int>(frames.size())));
  }
  std::string Url(const std::string& path) const { return "http://" + site_->HostPort() + path; }
  std::string Clicked(const std::string& urlPart) {
    return browser_->ReadIn("document.body.dataset.clicked || ''", urlPart);
  }

  static std::optional<Orvane::Testing::ScriptedPeer> peer_;
  static Orvane::Testing::ScriptedPeer* site_;
  static ProgramBrowser* browser_;
  static int served_;
  ProcessLocale utf8_{"C.UTF-8"};
  CourseRunState state_;
  CourseWalk walk_{state_};
  RecordingHost host_;
};
std::optional<Orvane::Testing::ScriptedPeer> WalkStep::peer_;
Orvane::Testing::ScriptedPeer* WalkStep::site_ = nullptr;
ProgramBrowser* WalkStep::browser_ = nullptr;
int WalkStep::served_ = 0;

// The lesson step: the run state before, the page, and what the step does. A field left out of
// a row keeps the value given here.
struct LessonCase {
  const char* name;
  Lesson lesson;
  // The run state that the steps before left.
  int testSkipped = 0;
  const char* skipTitle = "";
  int sameTitleCount = 0;
  // What the step logs and pauses, what it hands on, leaves in the run state and clicks.
  Events events;
  std::optional<StepKind> next;
  int testSkippedAfter = 0;
  int sameTitleCountAfter = 0;
  const char* topClicks = "";
  const char* videoClicks = nullptr;  // nullptr: not checked
};

const Events kAllDone = {"enabled", "caption start", "log all done.", "message all done"};
const Events kVideoStarted = {"enabled", "log video..", "delay 500"};
const Events kTestSkipped = {"enabled", "log test..next..", "delay 3000"};

// One case a row: its name and what the steps before left, then what the step does.
// clang-format off
const LessonCase kLessonCases[] = {
    {.name = "TestTabIsSkippedOnce", .lesson = {.testTab = true, .title = "第1课"},
     .events = kTestSkipped, .next = StepKind::kNextLesson, .testSkippedAfter = 1, .topClicks = "right2 "},
    {.name = "TestTabAfterASkipEndsTheRun", .lesson = {.testTab = true}, .testSkipped = 1, .skipTitle = "第1课",
     .events = kAllDone, .next = std::nullopt, .testSkippedAfter = 1},
    {.name = "VideoOfANewLessonIsStarted", .lesson = {.title = "第2课"}, .testSkipped = 1, .skipTitle = "第1课",
     .events = kVideoStarted, .next = StepKind::kWatchVideo, .videoClicks = "big "},
    {.name = "SameTitleAsTheSkippedOneCountsOnce", .lesson = {.title = "第1课"}, .testSkipped = 1, .skipTitle = "第1课",
     .events = kVideoStarted, .next = StepKind::kWatchVideo, .sameTitleCountAfter = 1, .videoClicks = "big "},
    {.name = "SameTitleTwiceInARowEndsTheRun", .lesson = {.title = "第1课"}, .skipTitle = "第1课", .sameTitleCount = 1,
     .events = kAllDone, .next = std::nullopt, .sameTitleCountAfter = 2, .videoClicks = ""},
    {.name = "ADifferentTitleInBetweenResetsTheCount", .lesson = {.title = "第2课"}, .skipTitle = "第1课", .sameTitleCount = 1,
     .events = kVideoStarted, .next = StepKind::kWatchVideo, .videoClicks = "big "},
    {.name = "MissingTitleWithAnEmptySkipTitleCountsAsTheSame", .lesson = {.title = nullptr}, .sameTitleCount = 1,
     .events = kAllDone, .next = std::nullopt, .sameTitleCountAfter = 2, .videoClicks = ""},
};
// clang-format on

class LessonStep : public WalkStep, public testing::WithParamInterface<LessonCase> {};

TEST_P(LessonStep, Decides) {
  const LessonCase& c = GetParam();
  ShowLesson(c.lesson);
  state_.testSkipped = c.testSkipped;
  state_.skipTitle = c.skipTitle;
  state_.sameTitleCount = c.sameTitleCount;
  state_.rateSet = 1;

  EXPECT_EQ(walk_.NextLessonStep(host_), c.next);
  EXPECT_EQ(host_.Events(), c.events);
  EXPECT_EQ(state_.testSkipped, c.testSkippedAfter);
  EXPECT_EQ(state_.sameTitleCount, c.sameTitleCountAfter);
  if (c.lesson.testTab && c.testSkipped == 0) {
    EXPECT_EQ(state_.skipTitle, c.lesson.title);
  }
  if (c.next == StepKind::kWatchVideo) {
    EXPECT_EQ(state_.rateSet, 0) << "a new video gets its rate set again";
    EXPECT_EQ(state_.lessonTitle, c.lesson.title);
  }
  EXPECT_EQ(Clicked("/lesson"), c.topClicks);
  if (c.videoClicks != nullptr) {
    EXPECT_EQ(Clicked("/video"), c.videoClicks);
  }
}

INSTANTIATE_TEST_SUITE_P(WalkStep, LessonStep, testing::ValuesIn(kLessonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The video step, with the frames bound by a lesson step first. A field left out of a row keeps
// the value given here.
struct VideoCase {
  const char* name;
  Lesson lesson;
  int rateSet = 0;  // what the steps before left
  // What the step logs and pauses, what it hands on, leaves in the run state and clicks.
  Events events;
  StepKind next = StepKind::kWatchVideo;
  int rateSetAfter = 0;
  const char* topClicks = "";
  const char* videoClicks = "";
};

// One case a row: its name and what the steps before left, then what the step does.
// clang-format off
const VideoCase kVideoCases[] = {
    {.name = "ACompleteTaskWinsOverAQuizAndAPause",
     .lesson = {.card = "ans-attach-ct ans-job-finished", .quiz = true, .paused = true},
     .events = {"log complete..next..", "delay 3000"}, .next = StepKind::kNextLesson, .topClicks = "right2 "},
    {.name = "AQuizShownWhilePausedIsAnsweredFirst", .lesson = {.quiz = true, .paused = true},
     .events = {"log answer..", "delay 3000"}, .videoClicks = "submit "},
    {.name = "APausedVideoIsPlayedAgain", .lesson = {.paused = true}, .rateSet = 1,
     .events = {"log pause..continue..", "delay 2000"}, .rateSetAfter = 1, .videoClicks = "play "},
    {.name = "APlayingVideoGetsItsRateAfterTheFirstQuietCheck", .lesson = {},
     .events = {"delay 3000", "delay 500"}, .rateSetAfter = 1, .videoClicks = "rate "},
    {.name = "TheRateIsSetOncePerVideo", .lesson = {}, .rateSet = 1,
     .events = {"delay 3000"}, .rateSetAfter = 1},
};
// clang-format on

class VideoStep : public WalkStep, public testing::WithParamInterface<VideoCase> {};

TEST_P(VideoStep, Decides) {
  const VideoCase& c = GetParam();
  ShowLesson(c.lesson);
  ASSERT_TRUE(walk_.FindCoursePage(host_));
  host_.Clear();
  state_.testSkipped = 1;
  state_.rateSet = c.rateSet;

  EXPECT_EQ(walk_.WatchVideoStep(host_), c.next);
  EXPECT_EQ(host_.Events(), c.events);
  EXPECT_EQ(state_.rateSet, c.rateSetAfter);
  EXPECT_EQ(state_.testSkipped, c.next == StepKind::kNextLesson ? 0 : 1);
  EXPECT_EQ(Clicked("/lesson"), c.topClicks);
  EXPECT_EQ(Clicked("/video"), c.videoClicks);
}

INSTANTIATE_TEST_SUITE_P(WalkStep, VideoStep, testing::ValuesIn(kVideoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page search: which frames become the content and the video frame.
TEST_F(WalkStep, OfSeveralFramesNamedIframeTheLastIsTheContentFrame) {
  ShowFrames({{"iframe", "/card-one"}, {"player", "/video-player"}, {"iframe", "/card-two"}});
  ASSERT_TRUE(walk_.FindCoursePage(host_));
  EXPECT_EQ(state_.frames.content.url, Url("/case" + std::to_string(served_) + "/card-two"));
  EXPECT_EQ(state_.frames.video.url, Url("/case" + std::to_string(served_) + "/video-player"));
  EXPECT_GT(state_.frames.content.contextId, 0);
  EXPECT_EQ(state_.frames.top.url, Url("/case" + std::to_string(served_) + "/page"));
}

TEST_F(WalkStep, AFrameNamedIframeWhoseUrlHoldsVideoIsNeverTheVideoFrame) {
  ShowFrames({{"player", "/video-player"}, {"iframe", "/video-card"}});
  ASSERT_TRUE(walk_.FindCoursePage(host_));
  EXPECT_EQ(state_.frames.content.url, Url("/case" + std::to_string(served_) + "/video-card"));
  EXPECT_EQ(state_.frames.video.url, Url("/case" + std::to_string(served_) + "/video-player"));
}

TEST_F(WalkStep, AFrameTheSearchDoesNotFindKeepsItsEarlierRecord) {
  state_.frames.video.url = "earlier";
  state_.frames.video.contextId = 77;
  ShowFrames({{"iframe", "/card"}});
  ASSERT_TRUE(walk_.FindCoursePage(host_));
  EXPECT_EQ(state_.frames.video.url, "earlier");
  EXPECT_EQ(state_.frames.video.contextId, 77);
  EXPECT_EQ(host_.Events(), (Events{"enabled"}));
}

// "The browser's first tab" is the first page target: the first page is bound even when another
// page shows the course.
TEST_F(WalkStep, TheFirstPageTargetOfTheListIsBoundWhateverTheOthersShow) {
  ShowFrames({});
  Orvane::Testing::HeadlessChromium& chromium = browser_->Chromium();
  const Orvane::Testing::HeadlessChromium::Target other =
      chromium.OpenPage(Url("/case" + std::to_string(served_) + "/page"));
  std::string firstPage;
  for (const auto& target : chromium.ListTargets()) {
    if (target.type == "page") {
      firstPage = target.id;
      break;
    }
  }
  ASSERT_TRUE(walk_.FindCoursePage(host_));
  EXPECT_EQ(state_.currentPage->GetId(), firstPage);
  EXPECT_EQ(state_.pageList->size(), chromium.ListTargets().size()) << "every target becomes a page";
  chromium.ClosePage(other.id);
}

}  // namespace
}  // namespace Vorlane
