#pragma once
// The course walk: the bodies of the two steps that the chain runs (the lesson step and the
// video step), the page search and the tab listing, all on the course run state. The walk
// knows the lesson page only through CoursePage and the controls only through its host.
//
// Ownership: borrows the run state, which must outlive it. Threads: the bodies run on the
// chain's step threads, one at a time (the chain's step lock); nothing here locks. Failure:
// page operations that fail read as empty texts and the decisions follow from that; no browser
// page ends the run with "please run the chrome in this.", a first tab that shows no lesson
// page with kNoLessonPage.
#include <optional>

#include "app/walk/CourseRunState.h"
#include "app/walk/StepChain.h"
#include "app/walk/StepHost.h"

namespace Vorlane {

// Every step of the walk; RunBody picks each one's body, and the compiler names a kind it misses.
enum class StepKind : int { kNextLesson, kWatchVideo };

inline constexpr char kNoLessonPage[] = "please show the course's lesson page in the chrome's first tab.";

class CourseWalk : public StepBodies {
 public:
  explicit CourseWalk(CourseRunState& state) : state_(state) {}

  StepKind FirstStep() const override { return StepKind::kNextLesson; }
  std::optional<StepKind> RunBody(StepKind step, StepHost& host) override;
  // The tab list's link is closed and refused until the next run: a page command the step waits
  // on fails, and so does every later one of that step.
  void StopWaits() override;
  void BeginRun() override;

  // Binds the browser's first page target and the lesson's frames; false (run ended) when the
  // browser lists no page target, or when that page has neither the lesson's title element nor
  // a content frame and so is no lesson page.
  bool FindCoursePage(StepHost& host);
  void RefreshTabs();  // the browser's targets into pageList
  // Skips a test tab, starts a video or ends the run.
  std::optional<StepKind> NextLessonStep(StepHost& host);
  // One decision about the playing video: next lesson, quiz, pause, or keep watching.
  std::optional<StepKind> WatchVideoStep(StepHost& host);

 private:
  std::optional<StepKind> SkipTestTab(StepHost& host);
  std::optional<StepKind> StartVideo(StepHost& host);
  void EndRun(StepHost& host);                         // "all done."
  std::optional<StepKind> NextLesson(StepHost& host);  // the task is complete
  void KeepWatching(StepHost& host);
  std::optional<StepKind> ClickNext(StepHost& host);

  CourseRunState& state_;
};

}  // namespace Vorlane
