#pragma once
// What the program knows of the course site's lesson page: the selectors, class names and texts
// by which it recognises a lesson's state, the names by which it tells the lesson's frames apart,
// and the elements it clicks. All of them are in CourseMarkup below and nowhere else; callers ask
// for intents (the next lesson, start the video) and tests read the same constants. One object
// has no state; the program keeps one for its whole run. Every operation evaluates a few short
// scripts in one of the lesson's three frames through the page it is given and never waits;
// callers do all pacing.
//
// Threads: called from one step thread at a time; the page serialises each evaluation, but a
// sequence of evaluations in one operation is not atomic with respect to the page.
// Failure: nothing is reported. A missing element, a failed evaluation or a context id of -1
// reads as the empty text, so the questions answer false (IsTaskComplete: true) and the
// actions do nothing.
#include <string>

#include "app/walk/LessonFrames.h"
#include "browser/PageDom.h"

namespace Vorlane {

namespace CourseMarkup {

// Top frame.
inline constexpr char kLessonTitle[] = "#mainid > h1";
inline constexpr char kTestTab[] = "#dct2";
inline constexpr char kCurrentTabClass[] = "c2 currents";
inline constexpr char kNextLesson[] = "#right2";
// The frames: the content frame by its name, the video frame by a part of its URL.
inline constexpr char kContentFrameName[] = "iframe";
inline constexpr char kVideoUrlPart[] = "video";
// Content frame: the task card under one of two hosts.
inline constexpr char kCardFirstForm[] = "#ext-gen1038 > div > div > p > div";
inline constexpr char kCardHost[] = "#ext-gen1039";
inline constexpr char kCardHostClass[] = "x-body x-webkit x-chrome";
inline constexpr char kCardSecondForm[] = "#ext-gen1039 > div > div > p > div";
inline constexpr char kUnfinishedCardClass[] = "ans-attach-ct";
// Video frame.
inline constexpr char kBigPlayButton[] = "#video > button";
inline constexpr char kPausedPlayButton[] =
    "#video > div.vjs-control-bar > button.vjs-play-control.vjs-control.vjs-button.vjs-paused";
inline constexpr char kPausedControlText[] =
    "#video > div.vjs-control-bar > button.vjs-play-control.vjs-control.vjs-button.vjs-paused > span.vjs-control-text";
inline constexpr char kPlayingControlText[] =
    "#video > div.vjs-control-bar > button.vjs-play-control.vjs-control.vjs-button.vjs-playing > span.vjs-control-text";
inline constexpr char kPausedText[] = "播放";  // what pressing a paused control would do: play
inline constexpr char kRateValue[] =
    "#video > div.vjs-control-bar > div.vjs-playback-rate.vjs-menu-button.vjs-menu-button-popup.vjs-control.vjs-button "
    "> div.vjs-playback-rate-value";
inline constexpr char kNormalRate[] = "1x";
inline constexpr char kFirstRateEntry[] =
    "#video > div.vjs-control-bar > div.vjs-playback-rate.vjs-menu-button.vjs-menu-button-popup.vjs-control.vjs-button "
    "> div.vjs-menu > ul > li:nth-child(1) > span.vjs-menu-item-text";
inline constexpr char kQuiz[] = "#videoquiz-1037";
// The quiz's options in its markup, and the value that marks a right one.
inline constexpr char kOptionLeft[] = "<li";
inline constexpr char kOptionRight[] = "/li>";
inline constexpr char kValueLeft[] = "value=\"";
inline constexpr char kValueRight[] = "\"";
inline constexpr char kRightValue[] = "true";
inline constexpr char kQuizSubmit[] = "#ext-gen1043";

}  // namespace CourseMarkup

class CoursePage {
 public:
  // The lesson's frames in page: the top frame, the last frame named kContentFrameName as the
  // content frame and the last other frame whose URL holds kVideoUrlPart as the video frame. A
  // frame not found keeps its record of the last search; true when this search found a content
  // frame.
  bool BindFrames(PageDom& page, LessonFrames& frames) const;
  // Whether the top frame holds the lesson's title element, empty or not; false when the frame
  // cannot be read.
  bool HasLessonTitle(PageDom& page, const LessonFrames& frames) const;
  std::string LessonTitle(PageDom& page, const LessonFrames& frames) const;  // the title's inner text
  bool IsTestTab(PageDom& page, const LessonFrames& frames) const;           // top frame
  void ClickNextLesson(PageDom& page, const LessonFrames& frames) const;
  bool IsTaskComplete(PageDom& page, const LessonFrames& frames) const;  // content frame
  bool IsPaused(PageDom& page, const LessonFrames& frames) const;        // video frame from here on
  void StartVideo(PageDom& page, const LessonFrames& frames) const;      // the big play button
  void ResumeVideo(PageDom& page, const LessonFrames& frames) const;     // the paused play control
  void SetPlaybackRate(PageDom& page, const LessonFrames& frames) const;
  bool HasQuiz(PageDom& page, const LessonFrames& frames) const;
  void AnswerQuiz(PageDom& page, const LessonFrames& frames) const;
};

}  // namespace Vorlane
