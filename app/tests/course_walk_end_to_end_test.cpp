// The program's walk end to end, in-process under the offscreen platform: the demo course served
// from loopback, headless Chromium on port 8888 with its first tab on lesson 1, the start button
// pressed, and the run left alone until "all done.". Also a stop in the middle of a video.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramValues.h"
#include "app/tests/support/ProcessLocale.h"
#include "app/tests/support/ProgramBrowser.h"
#include "app/tests/support/TestApplication.h"
#include "app/tests/support/WalkWatch.h"
#include "app/walk/CoursePage.h"
#include "app/window/CourseRun.h"
#include "app/window/MainWindow.h"
#include "tests/support/CourseSiteServer.h"

namespace Vorlane {
namespace {

using namespace std::chrono_literals;
using Testing::CourseSiteServer;
using Testing::ProcessLocale;
using Testing::ProgramBrowser;
using Testing::WalkWatch;
using Lines = std::vector<std::string>;

// One lesson as the walk should go through it.
struct LessonWalk {
  bool quiz;
  bool pauses = false;  // the video pauses itself: a "pause..continue.." line is required
};

// The lines a walk of lessons logs, "pause..continue.." lines left out.
Lines ExpectedLines(const std::vector<LessonWalk>& lessons) {
  Lines lines;
  for (const LessonWalk& lesson : lessons) {
    lines.push_back("video..");
    if (lesson.quiz) lines.push_back("answer..");
    lines.push_back("complete..next..");
    lines.push_back("test..next..");
  }
  lines.push_back("all done.");
  return lines;
}

Lines WithoutPauses(Lines lines) {
  lines.erase(std::remove(lines.begin(), lines.end(), "pause..continue.."), lines.end());
  return lines;
}

// The lessons of the log: each lesson's lines from its "video.." on.
std::vector<Lines> LessonsOf(const Lines& lines) {
  std::vector<Lines> lessons;
  for (const std::string& line : lines) {
    if (line == "video..") lessons.emplace_back();
    if (!lessons.empty()) lessons.back().push_back(line);
  }
  return lessons;
}

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

CourseRunState MadeInOrder() {
  CourseRunState state;
  CreateInOrder(state);
  return state;
}

class CourseWalkEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(utf8_.Available());
    ASSERT_NE(site_.Port(), 0) << site_.Output();
    window_.show();
  }

  // The browser with its first tab on url, loaded with frameCount frames.
  void StartBrowser(const std::string& url, int frameCount) {
    browser_ = std::make_unique<ProgramBrowser>(url);
    ASSERT_TRUE(browser_->WaitForFrames(url, frameCount));
  }
  // The tasks the site remembers as finished, in the order of their keys.
  std::string FinishedTasks() {
    return browser_->ReadInTop(
        "Object.keys(localStorage).filter((key) => key.startsWith('finished ')).sort().join('|')");
  }

  QApplication& application_ = Testing::TestApplication();  // before the window
  ProcessLocale utf8_{"C.UTF-8"};
  CourseSiteServer site_;
  std::unique_ptr<ProgramBrowser> browser_;
  CourseRunState state_ = MadeInOrder();
  MainWindow window_{state_};
  CourseRun run_{window_, state_};  // made as the start routine makes it
  WalkWatch watch_{window_, run_.Chain()};
};

struct CourseCase {
  const char* name;
  const char* parameters;  // after "lesson.html?n=1"
  std::vector<LessonWalk> lessons;
  int firstLessonFrames;
};

// One case a row.
// clang-format off
const CourseCase kCourses[] = {
    {"DemoCourse", "", {{.quiz = true}, {.quiz = true}, {.quiz = false}}, 3},
    // One-option and five-checkbox quizzes at other times, a self-pausing video, a late content
    // frame, a short clip and frames holding "video" that are not the player.
    {"Variants",
     "&profile=variants",
     {{.quiz = true}, {.quiz = true}, {.quiz = false, .pauses = true}, {.quiz = true}, {.quiz = false}},
     5},
};
// clang-format on

class WalksTheCourse : public CourseWalkEndToEnd, public testing::WithParamInterface<CourseCase> {};

TEST_P(WalksTheCourse, FromLessonOneToAllDone) {
  const CourseCase& course = GetParam();
  StartBrowser(site_.Url(std::string("lesson.html?n=1") + course.parameters), course.firstLessonFrames);
  watch_.ClickStart();
  EXPECT_EQ(watch_.StartButton()->text(), "stop");
  ASSERT_TRUE(watch_.WaitForEnd(5min)) << "log so far:\n" << Joined(watch_.Lines());

  const Lines lines = watch_.Lines();
  EXPECT_EQ(WithoutPauses(lines), ExpectedLines(course.lessons)) << Joined(lines);
  const std::vector<Lines> lessons = LessonsOf(lines);
  ASSERT_EQ(lessons.size(), course.lessons.size()) << Joined(lines);
  for (size_t i = 0; i < lessons.size(); ++i) {
    if (!course.lessons[i].pauses) continue;
    EXPECT_NE(std::find(lessons[i].begin(), lessons[i].end(), "pause..continue.."), lessons[i].end())
        << "lesson " << i + 1 << " paused itself without the walk playing it again:\n"
        << Joined(lines);
  }
  EXPECT_EQ(lines.back(), "all done.");

  EXPECT_TRUE(watch_.box.shown);
  EXPECT_EQ(watch_.box.text, "all done");
  EXPECT_EQ(watch_.box.title, "信息：");
  EXPECT_TRUE(watch_.box.modal);
  EXPECT_TRUE(watch_.box.stepWaiting) << "the step did not wait for the box";
  EXPECT_EQ(watch_.StartButton()->text(), "start");
  EXPECT_TRUE(watch_.StartButton()->isEnabled());
  EXPECT_EQ(window_.Controls().status->text(), "all done.");

  std::string finished;
  for (size_t n = 1; n <= course.lessons.size(); ++n) {
    finished += (n > 1 ? "|" : "") + std::string("finished lesson.html?n=") + std::to_string(n) + course.parameters;
  }
  EXPECT_EQ(FinishedTasks(), finished) << "a lesson was left before its task card was finished";
}

INSTANTIATE_TEST_SUITE_P(CourseWalkEndToEnd, WalksTheCourse, testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.name); });

// Stopped while the lesson step pauses after pressing play: nothing after it touches the page,
// so the quiz that comes 3 s into the clip stays unanswered and the rate stays at 1x.
TEST_F(CourseWalkEndToEnd, AStopInTheMiddleOfAVideoEndsTheRunAtTheNextFlagTest) {
  StartBrowser(site_.Url("lesson.html?n=1"), 3);
  watch_.ClickStart();
  ASSERT_TRUE(watch_.RunUntil([&] { return watch_.Lines() == Lines{"video.."}; }, 30s)) << Joined(watch_.Lines());
  watch_.ClickStart();
  EXPECT_EQ(watch_.StartButton()->text(), "start") << "the caption changes at once";
  ASSERT_TRUE(watch_.RunUntil([&] { return run_.Chain().WaitUntilIdle(0ms); }, 10s));

  ProgramBrowser& browser = *browser_;
  ASSERT_TRUE(browser.WaitForFrames(site_.Url("lesson.html?n=1"), 3));
  const auto quizShown = [&] {
    return browser.ReadIn(std::string("document.querySelector('") + CourseMarkup::kQuiz + "')?.id", "video") != "";
  };
  ASSERT_TRUE(watch_.RunUntil(quizShown, 15s)) << "the video did not play on to its quiz";
  watch_.RunUntil([] { return false; }, 4s);  // longer than any pause of a step
  EXPECT_TRUE(quizShown()) << "a step answered the quiz after the stop";
  EXPECT_EQ(browser.ReadIn("String(document.querySelector('#video video').playbackRate)", "video"), "1");
  EXPECT_EQ(watch_.Lines(), Lines{"video.."});
  EXPECT_TRUE(watch_.StartButton()->isEnabled());
  EXPECT_FALSE(watch_.box.shown);
}

}  // namespace
}  // namespace Vorlane
