#pragma once
// What the program knows of the course site's lesson page: the selectors, class names and texts
// by which it recognises a lesson's state, and the elements it clicks. One object has no state;
// the program keeps one for its whole run. Every operation evaluates a few short scripts in one
// of the lesson's three frames through the page it is given and never waits; callers do all
// pacing.
//
// Threads: called from one step thread at a time; the page serialises each evaluation, but a
// sequence of evaluations in one operation is not atomic with respect to the page.
// Failure: nothing is reported. A missing element, a failed evaluation or a context id of -1
// reads as the empty text, so the questions answer false (IsTaskComplete: true) and the
// actions do nothing.
#include <string_view>

#include "app/walk/LessonFrames.h"
#include "browser/PageDom.h"

namespace Vorlane {

// The lesson's title element in the top frame.
inline constexpr char kLessonTitle[] = "#mainid > h1";

class CoursePage {
 public:
  // Whether the top frame holds the lesson's title element, empty or not; false when the frame
  // cannot be read.
  bool HasLessonTitle(PageDom& page, const LessonFrames& frames) const;
  bool IsTestTab(PageDom& page, const LessonFrames& frames) const;  // top frame
  void ClickPage(PageDom& page, const LessonFrames& frames, std::string_view selector) const;
  bool IsTaskComplete(PageDom& page, const LessonFrames& frames) const;  // content frame
  bool IsPaused(PageDom& page, const LessonFrames& frames) const;        // video frame from here on
  void ClickVideo(PageDom& page, const LessonFrames& frames, std::string_view selector) const;
  void SetPlaybackRate(PageDom& page, const LessonFrames& frames) const;
  bool HasQuiz(PageDom& page, const LessonFrames& frames) const;
  void AnswerQuiz(PageDom& page, const LessonFrames& frames) const;
};

}  // namespace Vorlane
