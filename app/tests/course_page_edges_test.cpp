// The course page's edge cases, each on a small page of its own in headless Chromium. The page's
// one frame stands for all three frames of a lesson.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/walk/CoursePage.h"
#include "app/walk/LessonFrames.h"
#include "browser/TabList.h"
#include "tests/support/BrowserPages.h"
#include "tests/support/ScriptedPeer.h"

namespace Vorlane {
namespace {

using Testing::OpenedPage;
using Testing::ThreadLocale;

// Every page records the clicks that reach it; state() gives each input's type letter and checked
// state, then the clicked elements. card() builds a task card with DOM calls, since an HTML parser
// closes a p before a div. A null class leaves the attribute out.
constexpr char kPageHead[] = R"(<!doctype html><meta charset="utf-8"><script>
window.clicks = [];
document.addEventListener('click', e => clicks.push(e.target.id || e.target.className), true);
function state() {
  return [...document.querySelectorAll('input')].map(i => i.type[0] + (i.checked ? 1 : 0)).concat(clicks).join(' ');
}
function card(hostId, hostClass, cardClass) {
  const host = document.body.appendChild(document.createElement('div'));
  host.id = hostId;
  if (hostClass !== null) host.className = hostClass;
  let at = host;
  for (const tag of ['div', 'div', 'p', 'div']) at = at.appendChild(document.createElement(tag));
  if (cardClass !== null) at.className = cardClass;
}
</script><body>)";

std::string Script(const std::string& code) { return "<script>" + code + "</script>"; }

std::string TabBar(const std::string& testTabClass) {
  return R"(<div id="dct1" class="c2">视频</div><div id="dct2" class=")" + testTabClass + R"(">测试</div>)";
}

std::string Player(const std::string& controls) {
  return R"(<div id="video"><div class="vjs-control-bar">)" + controls + "</div></div>";
}

// The play control in one state, showing text.
std::string PlayControl(const std::string& state, const std::string& text) {
  return Player(R"(<button class="vjs-play-control vjs-control vjs-button )" + state +
                R"("><span class="vjs-control-text">)" + text + "</span></button>");
}

std::string RateMenu(const std::string& shown, const std::string& firstEntry) {
  return Player(R"(<div class="vjs-playback-rate vjs-menu-button vjs-menu-button-popup vjs-control vjs-button">)"
                R"(<div class="vjs-playback-rate-value">)" +
                shown + R"(</div><div class="vjs-menu"><ul><li><span class="vjs-menu-item-text">)" + firstEntry +
                R"(</span></li><li><span class="vjs-menu-item-text">0.5x</span></li></ul></div></div>)");
}

// A quiz of one input type with the given values, every option checked to begin with.
std::string Quiz(const std::string& type, const std::vector<std::string>& values) {
  std::string options;
  for (const std::string& value : values) {
    options += R"(<li><label><input type=")" + type + R"(" value=")" + value + R"(" checked>选项</label></li>)";
  }
  return R"(<div id="videoquiz-1037"><p>问题</p><ul>)" + options +
         R"(</ul></div><button id="ext-gen1043">提交</button>)";
}

constexpr char kQuizWithoutOptions[] =
    R"(<div id="videoquiz-1037"><p>请看视频</p></div><button id="ext-gen1043">提交</button>)";
const std::string kUnfinishedFirstForm = Script("card('ext-gen1038', null, 'ans-attach-ct')");

enum class Ask { LessonTitle, TestTab, TaskComplete, Paused, Quiz, SetRate, AnswerQuiz };

struct EdgeCase {
  const char* name;
  std::string body;
  Ask ask;
  std::string expected;    // the question's answer; for an action, the page's state() afterwards
  bool noContext = false;  // every frame record with context id -1
};

const std::vector<EdgeCase> kCases = {
    {"LessonTitleShown", R"(<div id="mainid"><h1>第1课</h1></div>)", Ask::LessonTitle, "true"},
    {"LessonTitleEmptyIsStillATitle", R"(<div id="mainid"><h1></h1></div>)", Ask::LessonTitle, "true"},
    {"LessonTitleOutsideMainIsNone", R"(<h1>新闻</h1><div id="mainid"></div>)", Ask::LessonTitle, "false"},
    {"LessonTitleWithoutContext", R"(<div id="mainid"><h1>第1课</h1></div>)", Ask::LessonTitle, "false", true},

    {"TestTabCurrent", TabBar("c2 currents"), Ask::TestTab, "true"},
    {"TestTabNotCurrent", TabBar("c2"), Ask::TestTab, "false"},
    {"TestTabClassWithTrailingSpace", TabBar("c2 currents "), Ask::TestTab, "false"},
    {"TestTabWithoutContext", TabBar("c2 currents"), Ask::TestTab, "false", true},
    // A script that throws a text yields no string: it reads as empty, not as the thrown text.
    {"TestTabWhoseReadThrowsTheClassText",
     TabBar("c2") + Script(std::string("document.querySelector('") + CourseMarkup::kTestTab +
                           "').getAttribute = () => { throw 'c2 currents'; }"),
     Ask::TestTab, "false"},

    {"CardFirstFormUnfinished", kUnfinishedFirstForm, Ask::TaskComplete, "false"},
    {"CardFirstFormWithSecondClassName", Script("card('ext-gen1038', null, 'ans-attach-ct ans-job-finished')"),
     Ask::TaskComplete, "true"},
    {"CardSecondFormUnfinished", Script("card('ext-gen1039', 'x-body x-webkit x-chrome', 'ans-attach-ct')"),
     Ask::TaskComplete, "false"},
    {"CardSecondFormWithSecondClassName", Script("card('ext-gen1039', 'x-body x-webkit x-chrome', 'ans-attach-ct x')"),
     Ask::TaskComplete, "true"},
    // The host's own class is compared whole; another host class is taken as the card's.
    {"CardHostOfAnotherClass", Script("card('ext-gen1039', 'x-body x-webkit', 'ans-attach-ct')"), Ask::TaskComplete,
     "true"},
    // A first-form card without a class reads as empty, so the second form is asked.
    {"CardFirstFormWithoutClassThenSecondFormUnfinished",
     Script("card('ext-gen1038', null, null); card('ext-gen1039', 'x-body x-webkit x-chrome', 'ans-attach-ct')"),
     Ask::TaskComplete, "false"},
    {"ContentFrameWithoutEitherCard", "<p>测试</p>", Ask::TaskComplete, "true"},
    {"CardUnfinishedWithoutContext", kUnfinishedFirstForm, Ask::TaskComplete, "true", true},

    {"PausedControl", PlayControl("vjs-paused", "播放"), Ask::Paused, "true"},
    {"PlayingControl", PlayControl("vjs-playing", "暂停"), Ask::Paused, "false"},
    {"PlayingControlReadingPlay", PlayControl("vjs-playing", "播放"), Ask::Paused, "true"},
    {"NeitherPlayControlText", Player(""), Ask::Paused, "false"},
    {"PausedControlWithoutContext", PlayControl("vjs-paused", "播放"), Ask::Paused, "false", true},

    {"QuizShown", Quiz("radio", {"false", "true"}), Ask::Quiz, "true"},
    {"NoQuiz", Player(""), Ask::Quiz, "false"},
    {"QuizShownWithoutContext", Quiz("radio", {"false", "true"}), Ask::Quiz, "false", true},

    {"RateNormalChoosesFirstEntry", RateMenu("1x", "2x"), Ask::SetRate, "vjs-menu-item-text"},
    {"RateAlreadyChanged", RateMenu("2x", "2x"), Ask::SetRate, ""},
    {"RateNormalWithEmptyFirstEntry", RateMenu("1x", ""), Ask::SetRate, ""},
    {"RateNormalWithoutContext", RateMenu("1x", "2x"), Ask::SetRate, "", true},

    {"QuizRadiosSecondRight", Quiz("radio", {"false", "true", "false"}), Ask::AnswerQuiz, "r0 r1 r0 ext-gen1043"},
    {"QuizCheckboxesFirstAndThirdRight", Quiz("checkbox", {"true", "false", "true", "false"}), Ask::AnswerQuiz,
     "c1 c0 c1 c0 ext-gen1043"},
    {"QuizValuesCompareExactly", Quiz("radio", {"True", "true ", "true"}), Ask::AnswerQuiz, "r0 r0 r1 ext-gen1043"},
    {"QuizWithoutOptionsIsStillSubmitted", kQuizWithoutOptions, Ask::AnswerQuiz, "ext-gen1043"},
    {"QuizAnsweredWithoutContext", Quiz("radio", {"false", "true"}), Ask::AnswerQuiz, "r1 r1", true},
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

std::string Flag(bool value) { return value ? "true" : "false"; }

std::string AskPage(const EdgeCase& c, PageDom& page, const LessonFrames& asked, OpenedPage& opened) {
  const CoursePage course;
  switch (c.ask) {
    case Ask::LessonTitle:
      return Flag(course.HasLessonTitle(page, asked));
    case Ask::TestTab:
      return Flag(course.IsTestTab(page, asked));
    case Ask::TaskComplete:
      return Flag(course.IsTaskComplete(page, asked));
    case Ask::Paused:
      return Flag(course.IsPaused(page, asked));
    case Ask::Quiz:
      return Flag(course.HasQuiz(page, asked));
    case Ask::SetRate:
      course.SetPlaybackRate(page, asked);
      break;
    case Ask::AnswerQuiz:
      course.AnswerQuiz(page, asked);
      break;
  }
  return opened.Read("state()", opened.MainContext());
}

class CoursePageEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CoursePageEdge, AnswersAsTheCaseSays) {
  const EdgeCase& c = GetParam();
  ThreadLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Installed());
  Orvane::Testing::ScriptedPeer site;
  site.SetHttp("/case.html", 200, kPageHead + c.body, "text/html; charset=utf-8");
  OpenedPage opened("http://" + site.HostPort() + "/case.html", 1);
  ASSERT_TRUE(opened.ready);

  FrameRecord frame = opened.frames.front();
  if (c.noContext) frame.contextId = -1;
  const LessonFrames asked{frame, frame, frame};
  EXPECT_EQ(AskPage(c, opened.page, asked, opened), c.expected);
  // Questions never click.
  if (c.ask != Ask::SetRate && c.ask != Ask::AnswerQuiz) {
    EXPECT_EQ(opened.Read("clicks.join(' ')", opened.MainContext()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(CoursePage, CoursePageEdge, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// The same tab through a link of its own, so that it can be read while the tested link is refused.
class SecondLink {
 public:
  explicit SecondLink(const PageDom& tab) {
    list_.SetHost(Orvane::Testing::HeadlessChromium::Shared().HostPort());
    list_.GetTabs(pages_);
    for (PageDom& page : pages_) {
      if (page.GetId() == tab.GetId()) page_ = &page;
    }
  }
  std::string Read(const std::string& expression) {
    if (page_ == nullptr) return "no tab";
    EvalRecord result;
    page_->Evaluate(expression, page_->GetMainFrame().contextId, result);
    return result.textValue;
  }

 private:
  TabList list_;
  std::vector<PageDom> pages_;
  PageDom* page_ = nullptr;
};

// A stop closes the page's link while the answer works through a long quiz: the answer ends
// between two options and the quiz is not submitted.
TEST(CoursePageQuiz, AStopEndsALongAnswerBetweenTwoOptions) {
  constexpr int kOptions = 3000;
  ThreadLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Installed());
  Orvane::Testing::ScriptedPeer site;
  site.SetHttp("/quiz.html", 200, kPageHead + Quiz("radio", std::vector<std::string>(kOptions, "false")),
               "text/html; charset=utf-8");
  OpenedPage opened("http://" + site.HostPort() + "/quiz.html", 1);
  ASSERT_TRUE(opened.ready);
  const LessonFrames asked{opened.frames.front(), opened.frames.front(), opened.frames.front()};
  SecondLink reader(opened.page);
  const std::string unchecked = "String(document.querySelectorAll('input:not(:checked)').length)";

  std::thread answer([&] { CoursePage().AnswerQuiz(opened.page, asked); });
  const bool started =
      Orvane::Testing::Eventually([&] { return std::stoi("0" + reader.Read(unchecked)) >= 20; }, Testing::kBrowserWait);
  opened.list.GetAccessor().RefuseLinks();
  answer.join();
  ASSERT_TRUE(started);

  const int answered = std::stoi("0" + reader.Read(unchecked));
  EXPECT_LT(answered, kOptions) << "the answer went on after the stop";
  EXPECT_EQ(reader.Read("clicks.join(' ')"), "") << "a stopped answer is not submitted";
  opened.list.GetAccessor().AllowLinks();
}

}  // namespace
}  // namespace Vorlane
