// The course page's questions and actions on the demo course's real lessons in headless Chromium,
// with the frames found the way the lesson step finds them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/walk/CoursePage.h"
#include "app/walk/LessonFrames.h"
#include "tests/support/BrowserPages.h"
#include "tests/support/CourseSiteServer.h"

namespace Vorlane {
namespace {

using Testing::AllFramesHaveContexts;
using Testing::CourseSiteServer;
using Testing::Eventually;
using Testing::OpenedPage;
using Testing::ThreadLocale;

// The program never pauses a video; the test does, to see it resumed.
constexpr char kPlayingButton[] =
    "#video > div.vjs-control-bar > button.vjs-play-control.vjs-control.vjs-button.vjs-playing";

struct Lesson {
  int number;
  bool quiz;
};

std::string LessonPage(int number, bool testTab) {
  return "lesson.html?n=" + std::to_string(number) + (testTab ? "&tab=test" : "");
}

// Waits until the tab shows url with frameCount frames whose documents have all loaded in the
// contexts listed (a context of the previous page fails this), then binds frames as the lesson step
// does.
bool WaitForLesson(OpenedPage& opened, const std::string& url, int frameCount, LessonFrames& frames) {
  const bool shown = Eventually([&] {
    if (opened.page.GetFrames(opened.frames) != frameCount || !AllFramesHaveContexts(opened.frames)) return false;
    if (opened.frames.front().url != url) return false;
    for (const FrameRecord& frame : opened.frames) {
      if (opened.Read("document.readyState + location.href", frame.contextId) != "complete" + frame.url) return false;
    }
    return true;
  });
  if (shown) CoursePage().BindFrames(opened.page, frames);
  return shown;
}

// A lesson page of the demo site in a tab of its own, its frames found.
class LessonTab {
 public:
  LessonTab(const CourseSiteServer& site, const std::string& page) : site_(site), opened_(site.Url(page)) {
    ready = opened_.opened && Show(page);
  }

  // Waits for page, also after a click that loads it.
  bool Show(const std::string& page) {
    return WaitForLesson(opened_, site_.Url(page), page.find("tab=test") == std::string::npos ? 3 : 2, frames);
  }
  PageDom& Page() { return opened_.page; }
  std::string InVideo(const std::string& expression) { return opened_.Read(expression, frames.video.contextId); }

  LessonFrames frames;
  bool ready = false;

 private:
  const CourseSiteServer& site_;
  OpenedPage opened_;
};

class CoursePageOnSite : public ::testing::Test {
 protected:
  ThreadLocale utf8{"C.UTF-8"};
  CourseSiteServer site;
  CoursePage course;

  void SetUp() override {
    ASSERT_TRUE(utf8.Installed());
    ASSERT_NE(site.Port(), 0) << site.Output();
  }
};

TEST_F(CoursePageOnSite, TestTabIsCurrentOnlyAfterNextAndReadsNoTaskOrVideoThere) {
  LessonTab tab(site, LessonPage(1, false));
  ASSERT_TRUE(tab.ready);
  EXPECT_FALSE(course.IsTestTab(tab.Page(), tab.frames));
  EXPECT_FALSE(course.IsTaskComplete(tab.Page(), tab.frames));

  course.ClickNextLesson(tab.Page(), tab.frames);
  ASSERT_TRUE(tab.Show(LessonPage(1, true)));
  EXPECT_TRUE(course.IsTestTab(tab.Page(), tab.frames));
  // The test tab has no card, and the video frame's record is the one of the page that went.
  EXPECT_TRUE(course.IsTaskComplete(tab.Page(), tab.frames));
  EXPECT_FALSE(course.HasQuiz(tab.Page(), tab.frames));
  EXPECT_FALSE(course.IsPaused(tab.Page(), tab.frames));

  course.ClickNextLesson(tab.Page(), tab.frames);
  ASSERT_TRUE(tab.Show(LessonPage(2, false)));
  EXPECT_FALSE(course.IsTestTab(tab.Page(), tab.frames));
}

// Counts clicks that reach the rate menu's first entry.
constexpr char kCountFirstRateClicks[] =
    "window.rateClicks = 0; document.querySelector('#video .vjs-playback-rate .vjs-menu li')"
    ".addEventListener('click', () => ++window.rateClicks); 'counting'";

class CoursePageOnLesson : public CoursePageOnSite, public ::testing::WithParamInterface<Lesson> {
 protected:
  void ExpectRateChosenOnce(LessonTab& tab) {
    ASSERT_EQ(tab.InVideo(kCountFirstRateClicks), "counting");
    course.SetPlaybackRate(tab.Page(), tab.frames);
    EXPECT_TRUE(Eventually(
        [&] { return tab.InVideo("document.querySelector('#video .vjs-playback-rate-value').innerText") == "2x"; }));
    EXPECT_EQ(tab.InVideo("document.querySelector('#video video').playbackRate + ''"), "2");
    EXPECT_EQ(tab.InVideo("window.rateClicks + ''"), "1");
    // Once the display reads another rate, nothing is clicked any more.
    course.SetPlaybackRate(tab.Page(), tab.frames);
    EXPECT_EQ(tab.InVideo("window.rateClicks + ''"), "1");
  }

  void ExpectQuizAnswered(LessonTab& tab) {
    ASSERT_TRUE(Eventually([&] { return course.HasQuiz(tab.Page(), tab.frames); }));
    // The quiz pauses the video; the control hears of it a moment later.
    EXPECT_TRUE(Eventually([&] { return course.IsPaused(tab.Page(), tab.frames); }));
    course.AnswerQuiz(tab.Page(), tab.frames);
    EXPECT_FALSE(course.HasQuiz(tab.Page(), tab.frames));
    EXPECT_TRUE(Eventually([&] { return !course.IsPaused(tab.Page(), tab.frames); }));
    EXPECT_EQ(tab.InVideo("document.querySelector('#video video').paused + ''"), "false");
  }

  void ExpectPauseAndResume(LessonTab& tab) {
    tab.Page().Click(tab.frames.video.contextId, kPlayingButton);
    EXPECT_TRUE(Eventually([&] { return course.IsPaused(tab.Page(), tab.frames); }));
    course.ResumeVideo(tab.Page(), tab.frames);
    EXPECT_TRUE(Eventually([&] { return !course.IsPaused(tab.Page(), tab.frames); }));
    EXPECT_EQ(tab.InVideo("document.querySelector('#video video').paused + ''"), "false");
  }
};

TEST_P(CoursePageOnLesson, AnswersEveryQuestionFromStartToFinishedTask) {
  const Lesson& lesson = GetParam();
  LessonTab tab(site, LessonPage(lesson.number, false));
  ASSERT_TRUE(tab.ready);
  EXPECT_FALSE(course.IsTestTab(tab.Page(), tab.frames));
  EXPECT_FALSE(course.IsTaskComplete(tab.Page(), tab.frames));
  EXPECT_FALSE(course.HasQuiz(tab.Page(), tab.frames));
  // Before the first play the control shows neither state.
  EXPECT_FALSE(course.IsPaused(tab.Page(), tab.frames));

  course.StartVideo(tab.Page(), tab.frames);
  ASSERT_TRUE(Eventually([&] {
    return tab.InVideo("document.querySelector('#video').classList.contains('vjs-playing') + ''") == "true";
  }));
  EXPECT_FALSE(course.IsPaused(tab.Page(), tab.frames));
  ExpectRateChosenOnce(tab);
  if (lesson.quiz) ExpectQuizAnswered(tab);
  ExpectPauseAndResume(tab);

  EXPECT_TRUE(Eventually([&] { return course.IsTaskComplete(tab.Page(), tab.frames); }, std::chrono::seconds(30)));
  EXPECT_FALSE(course.HasQuiz(tab.Page(), tab.frames));
}

// Lessons 1 and 3 carry the task card in its first form, lesson 2 in its second.
INSTANTIATE_TEST_SUITE_P(DemoCourse, CoursePageOnLesson,
                         ::testing::Values(Lesson{1, true}, Lesson{2, true}, Lesson{3, false}),
                         [](const ::testing::TestParamInfo<Lesson>& info) {
                           return "Lesson" + std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace Vorlane
