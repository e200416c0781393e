// The demo course site driven the way the program drives the course: only through TabList and
// PageDom, and only by the selectors, class names and texts the program knows the site by.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/walk/CoursePage.h"
#include "browser/PageDom.h"
#include "platform/Text.h"
#include "tests/support/BrowserPages.h"
#include "tests/support/CourseSiteServer.h"

namespace Vorlane {
namespace {

using Testing::AllFramesHaveContexts;
using Testing::CourseSiteServer;
using Testing::Eventually;
using Testing::kBrowserWait;
using Testing::OpenedPage;
using Testing::ThreadLocale;

using namespace CourseMarkup;

// What a playing control reads; the program only needs to know the paused one's text.
constexpr char kPlaying[] = "暂停";

struct Lesson {
  int number;
  const char* title;
  bool hostForm;           // the task card in its second form, under its host
  std::vector<bool> quiz;  // which options are right; empty for a lesson without a quiz
};

const std::vector<Lesson> kLessons = {
    {1, "第1课 认识测试图样", false, {false, true, false}},
    {2, "第2课 色彩与形状", true, {true, false, true, false}},
    {3, "第3课 课程小结", false, {}},
};

std::string LessonPage(int number, bool testTab) {
  return "lesson.html?n=" + std::to_string(number) + (testTab ? "&tab=test" : "");
}

// The page's frames as the program tells them apart: by the content frame's name and by "video"
// in the player frame's URL; the counts show whether exactly one frame answered each.
struct LessonFrames {
  int top = -1;
  int content = -1;
  int video = -1;
  int contentFrames = 0;
  int videoFrames = 0;
};

LessonFrames SortFrames(const std::vector<FrameRecord>& frames) {
  LessonFrames sorted;
  if (!frames.empty()) sorted.top = frames[0].contextId;
  for (const FrameRecord& frame : frames) {
    if (frame.name == kContentFrameName) {
      sorted.content = frame.contextId;
      ++sorted.contentFrames;
    } else if (frame.url.find(kVideoUrlPart) != std::string::npos) {
      sorted.video = frame.contextId;
      ++sorted.videoFrames;
    }
  }
  return sorted;
}

// A context belongs to its frame's document once that document has loaded: a frame that is
// still on its first blank document, or a context that went with the last page, fails this.
bool HasLoadedDocument(OpenedPage& opened, const FrameRecord& frame) {
  return opened.Read("document.readyState + ' ' + location.href", frame.contextId) == "complete " + frame.url;
}

// Waits until the tab shows page with frameCount frames, each with its own document loaded.
bool WaitForPage(OpenedPage& opened, const std::string& page, const CourseSiteServer& site, int frameCount) {
  return Eventually(
      [&] {
        if (opened.page.GetFrames(opened.frames) != frameCount || !AllFramesHaveContexts(opened.frames)) return false;
        if (opened.frames[0].url != site.Url(page)) return false;
        for (const FrameRecord& frame : opened.frames) {
          if (!HasLoadedDocument(opened, frame)) return false;
        }
        return true;
      },
      kBrowserWait);
}

// The frames as they were last listed, for a failure message.
std::string Describe(const std::vector<FrameRecord>& frames) {
  std::string text = "frames:";
  for (const FrameRecord& frame : frames) {
    text += "\n  name '" + frame.name + "' url " + frame.url + " context " + std::to_string(frame.contextId);
  }
  return text;
}

// The program's view of one lesson page: its frames and what it reads in them.
class LessonView {
 public:
  explicit LessonView(OpenedPage& opened) : page(opened.page), frames(SortFrames(opened.frames)) {}

  std::string Text(int contextId, const char* selector) { return page.GetInnerText(contextId, selector); }
  std::string ClassOf(int contextId, const char* selector) { return page.GetAttribute(contextId, selector, "class"); }
  std::string CardClass(const Lesson& lesson) {
    return ClassOf(frames.content, lesson.hostForm ? kCardSecondForm : kCardFirstForm);
  }
  std::string PlayControlText(bool paused) {
    return Text(frames.video, paused ? kPausedControlText : kPlayingControlText);
  }
  bool QuizShown() { return page.GetAttribute(frames.video, kQuiz, "id") == "videoquiz-1037"; }
  int PlaybackRate() {
    EvalRecord rate;
    page.Evaluate("document.querySelector('#video video').playbackRate", frames.video, rate);
    return rate.numberValue;
  }

  PageDom& page;
  LessonFrames frames;
};

void ExpectLessonPage(LessonView& view, const Lesson& lesson, bool testTab) {
  EXPECT_EQ(view.Text(view.frames.top, kLessonTitle), lesson.title);
  EXPECT_EQ(view.ClassOf(view.frames.top, kTestTab), testTab ? "c2 currents" : "c2");
  EXPECT_EQ(view.frames.contentFrames, 1);
  EXPECT_EQ(view.frames.videoFrames, testTab ? 0 : 1);
  if (testTab) return;
  // Each lesson has its card in one form only: the program looks for the first, then the host.
  EXPECT_EQ(view.ClassOf(view.frames.content, kCardFirstForm), lesson.hostForm ? "" : kUnfinishedCardClass);
  EXPECT_EQ(view.ClassOf(view.frames.content, kCardHost), lesson.hostForm ? kCardHostClass : "");
  EXPECT_EQ(view.CardClass(lesson), kUnfinishedCardClass);
}

TEST(CourseSite, NextWalksEachLessonsVideoAndTestTabAndStaysOnTheLastTestTab) {
  ThreadLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Installed());
  CourseSiteServer site;
  ASSERT_NE(site.Port(), 0) << site.Output();
  OpenedPage opened(site.Url(LessonPage(1, false)));
  ASSERT_TRUE(opened.opened);

  for (const Lesson& lesson : kLessons) {
    for (const bool testTab : {false, true}) {
      const std::string page = LessonPage(lesson.number, testTab);
      SCOPED_TRACE(page);
      ASSERT_TRUE(WaitForPage(opened, page, site, testTab ? 2 : 3)) << Describe(opened.frames);
      LessonView view(opened);
      ExpectLessonPage(view, lesson, testTab);
      EXPECT_EQ(opened.page.Click(view.frames.top, kNextLesson), 1);
    }
  }

  // The last click had nowhere to go: the document it was made in is still there, a while later.
  const int top = SortFrames(opened.frames).top;
  EXPECT_FALSE(Eventually([&] { return opened.Read("location.href", top) != site.Url(LessonPage(3, true)); },
                          std::chrono::seconds(2)));
  ASSERT_TRUE(WaitForPage(opened, LessonPage(3, true), site, 2)) << Describe(opened.frames);
  EXPECT_EQ(SortFrames(opened.frames).top, top);
}

// Which options the quiz marks right, read from its markup the way the program answers it.
std::vector<bool> QuizAnswers(const std::string& html) {
  std::vector<bool> answers;
  for (size_t at = html.find("<li"); at != std::string::npos; at = html.find("<li", at + 1)) {
    const size_t end = html.find("/li>", at);
    if (end == std::string::npos) break;
    answers.push_back(Platform::TextBetween(html.substr(at, end - at), "value=\"", "\"") == "true");
  }
  return answers;
}

// Checks the options as given and submits; each option is either a radio or a checkbox, so the
// other of the two selectors finds nothing.
void SubmitQuiz(LessonView& view, const std::vector<bool>& checks) {
  for (size_t i = 0; i < checks.size(); ++i) {
    const std::string option =
        std::string(kQuiz) + " > ul > li:nth-child(" + std::to_string(i + 1) + ") > label > input[type=";
    view.page.SetChecked(view.frames.video, option + "\"radio\"]", checks[i] ? 1 : 0);
    view.page.SetChecked(view.frames.video, option + "\"checkbox\"]", checks[i] ? 1 : 0);
  }
  view.page.Click(view.frames.video, kQuizSubmit);
}

// Only the first wrong option checked: wrong for radios and for checkboxes alike.
std::vector<bool> AWrongAnswer(const std::vector<bool>& right) {
  std::vector<bool> wrong(right.size(), false);
  for (size_t i = 0; i < right.size(); ++i) {
    if (!right[i]) {
      wrong[i] = true;
      break;
    }
  }
  return wrong;
}

void AnswerQuiz(LessonView& view, const Lesson& lesson) {
  ASSERT_TRUE(Eventually([&] { return view.QuizShown(); }, kBrowserWait));
  // The site pauses first and shows the quiz at once; the control hears of the pause a moment later.
  EXPECT_TRUE(Eventually([&] { return view.PlayControlText(true) == kPausedText; }, kBrowserWait));
  EXPECT_EQ(view.PlayControlText(false), "");
  const std::vector<bool> right = QuizAnswers(view.page.GetInnerHtml(view.frames.video, kQuiz));
  EXPECT_EQ(right, lesson.quiz);

  SubmitQuiz(view, AWrongAnswer(right));
  EXPECT_TRUE(view.QuizShown());
  EXPECT_EQ(view.PlayControlText(true), kPausedText);

  SubmitQuiz(view, right);
  EXPECT_FALSE(view.QuizShown());
  EXPECT_TRUE(Eventually([&] { return view.PlayControlText(false) == kPlaying; }, kBrowserWait));
}

class LessonVideo : public ::testing::TestWithParam<Lesson> {};

TEST_P(LessonVideo, PlaysAtDoubleRateThroughItsQuizUntilTheTaskCardIsFinished) {
  const Lesson& lesson = GetParam();
  ThreadLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Installed());
  CourseSiteServer site;
  ASSERT_NE(site.Port(), 0) << site.Output();
  OpenedPage opened(site.Url(LessonPage(lesson.number, false)));
  ASSERT_TRUE(opened.opened);
  ASSERT_TRUE(WaitForPage(opened, LessonPage(lesson.number, false), site, 3)) << Describe(opened.frames);
  LessonView view(opened);
  ASSERT_EQ(view.CardClass(lesson), kUnfinishedCardClass);

  // The play control shows its state only once the video has played, so the program starts it
  // with the big button.
  EXPECT_EQ(view.PlayControlText(true), "");
  EXPECT_EQ(view.PlayControlText(false), "");
  EXPECT_EQ(view.page.Click(view.frames.video, kBigPlayButton), 1);
  ASSERT_TRUE(Eventually([&] { return view.PlayControlText(false) == kPlaying; }, kBrowserWait));
  EXPECT_EQ(view.PlayControlText(true), "");

  EXPECT_EQ(view.Text(view.frames.video, kRateValue), "1x");
  EXPECT_EQ(view.Text(view.frames.video, kFirstRateEntry), "2x");
  EXPECT_EQ(view.page.Click(view.frames.video, kFirstRateEntry), 1);
  EXPECT_EQ(view.PlaybackRate(), 2);
  EXPECT_TRUE(Eventually([&] { return view.Text(view.frames.video, kRateValue) == "2x"; }, kBrowserWait));

  if (!lesson.quiz.empty()) AnswerQuiz(view, lesson);
  EXPECT_TRUE(Eventually([&] { return view.CardClass(lesson) != kUnfinishedCardClass; }, std::chrono::seconds(30)));
  EXPECT_EQ(view.CardClass(lesson), "ans-attach-ct ans-job-finished");
}

INSTANTIATE_TEST_SUITE_P(CourseSite, LessonVideo, ::testing::ValuesIn(kLessons),
                         [](const ::testing::TestParamInfo<Lesson>& info) {
                           return "Lesson" + std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace Vorlane
