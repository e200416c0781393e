#include "app/walk/CoursePage.h"

#include <optional>
#include <string>
#include <vector>

#include "browser/ElementScripts.h"
#include "browser/PageRecords.h"
#include "platform/Text.h"

namespace Vorlane {

using namespace CourseMarkup;

namespace {

// The one road for every text the course page reads: only a string result counts. A script that
// throws (no such element) or yields null (no such attribute) reads as the empty text, whatever
// the page reports for it; so does an evaluation that did not run (context -1).
std::optional<std::string> ReadString(PageDom& page, int contextId, const std::string& script) {
  EvalRecord result;
  if (page.Evaluate(script, contextId, result) != 1) return std::nullopt;
  if (result.exception != 0 || result.type != "string") return std::nullopt;
  return result.textValue;
}

std::string StringResult(PageDom& page, int contextId, const std::string& script) {
  return ReadString(page, contextId, script).value_or(std::string());
}

std::string ClassOf(PageDom& page, const FrameRecord& frame, std::string_view selector) {
  return StringResult(page, frame.contextId, ElementScripts::GetAttribute(selector, "class"));
}

std::string InnerTextOf(PageDom& page, const FrameRecord& frame, std::string_view selector) {
  return StringResult(page, frame.contextId, ElementScripts::GetInnerText(selector));
}

// Option n's input of one type; n counts from 1, as the list's children do.
std::string OptionInput(int n, const char* type) {
  return std::string(kQuiz) + " > ul > li:nth-child(" + std::to_string(n) + ") > label > input[type=\"" + type + "\"]";
}

// Each option is a radio or a checkbox: the input of the other type is missing and its check
// does nothing. False when the page took neither check: it is gone, or the run was stopped.
bool CheckOption(PageDom& page, const FrameRecord& video, int n, bool checked) {
  const int radio = page.SetChecked(video.contextId, OptionInput(n, "radio"), checked ? 1 : 0);
  const int checkbox = page.SetChecked(video.contextId, OptionInput(n, "checkbox"), checked ? 1 : 0);
  return radio != 0 || checkbox != 0;
}

}  // namespace

bool CoursePage::BindFrames(PageDom& page, LessonFrames& frames) const {
  frames.top = page.GetMainFrame();
  std::vector<FrameRecord> listed;
  page.GetFrames(listed);
  bool contentFrameListed = false;
  for (const FrameRecord& frame : listed) {
    if (frame.name == kContentFrameName) {
      frames.content = frame;
      contentFrameListed = true;
    } else if (frame.url.find(kVideoUrlPart) != std::string::npos) {
      frames.video = frame;
    }
  }
  return contentFrameListed;
}

// An element's inner text is a string even when empty; a missing element makes the script throw.
bool CoursePage::HasLessonTitle(PageDom& page, const LessonFrames& frames) const {
  return ReadString(page, frames.top.contextId, ElementScripts::GetInnerText(kLessonTitle)).has_value();
}

bool CoursePage::IsTestTab(PageDom& page, const LessonFrames& frames) const {
  return ClassOf(page, frames.top, kTestTab) == kCurrentTabClass;
}

std::string CoursePage::LessonTitle(PageDom& page, const LessonFrames& frames) const {
  return page.GetInnerText(frames.top.contextId, kLessonTitle);
}

void CoursePage::ClickNextLesson(PageDom& page, const LessonFrames& frames) const {
  page.Click(frames.top.contextId, kNextLesson);
}

// The card sits under one of two hosts; an unreadable card counts as finished, so that a lesson
// whose card cannot be found is never watched forever.
bool CoursePage::IsTaskComplete(PageDom& page, const LessonFrames& frames) const {
  std::string card = ClassOf(page, frames.content, kCardFirstForm);
  if (card.empty()) card = ClassOf(page, frames.content, kCardHost);
  if (card == kCardHostClass) card = ClassOf(page, frames.content, kCardSecondForm);
  return card != kUnfinishedCardClass;
}

// The play control carries either state class; its text names what pressing it would do.
bool CoursePage::IsPaused(PageDom& page, const LessonFrames& frames) const {
  std::string text = InnerTextOf(page, frames.video, kPausedControlText);
  if (text.empty()) text = InnerTextOf(page, frames.video, kPlayingControlText);
  return text == kPausedText;
}

void CoursePage::StartVideo(PageDom& page, const LessonFrames& frames) const {
  page.Click(frames.video.contextId, kBigPlayButton);
}

void CoursePage::ResumeVideo(PageDom& page, const LessonFrames& frames) const {
  page.Click(frames.video.contextId, kPausedPlayButton);
}

// Only a video still at normal speed is changed, so the rate is chosen once; the menu need not be
// open for its entry to take a click.
void CoursePage::SetPlaybackRate(PageDom& page, const LessonFrames& frames) const {
  if (InnerTextOf(page, frames.video, kRateValue) != kNormalRate) return;
  if (InnerTextOf(page, frames.video, kFirstRateEntry).empty()) return;
  page.Click(frames.video.contextId, kFirstRateEntry);
}

bool CoursePage::HasQuiz(PageDom& page, const LessonFrames& frames) const {
  return !StringResult(page, frames.video.contextId, ElementScripts::GetAttribute(kQuiz, "id")).empty();
}

// Option n of the markup is option n of the list; a right option carries value="true". The submit
// is clicked also when no option was found. A page that stops taking checks ends the answer
// there, so a stop is not kept waiting behind thousands of options of a broken quiz.
void CoursePage::AnswerQuiz(PageDom& page, const LessonFrames& frames) const {
  const std::string html = StringResult(page, frames.video.contextId, ElementScripts::GetInnerHtml(kQuiz));
  std::vector<std::string_view> options;
  const int count = Platform::CollectTextsBetween(html, kOptionLeft, kOptionRight, options);
  for (int n = 1; n <= count; ++n) {
    const bool right = Platform::TextBetween(options[n - 1], kValueLeft, kValueRight) == kRightValue;
    if (!CheckOption(page, frames.video, n, right)) break;
  }
  page.Click(frames.video.contextId, kQuizSubmit);
}

}  // namespace Vorlane
