#include "app/walk/CourseWalk.h"

#include <string>

#include "app/DebuggingAddress.h"

namespace Vorlane {
namespace {

constexpr int kSameTitleLimit = 2;

// The browser's first tab: a service worker or another kind of target listed first is no page.
const PageDom* FirstPageTarget(const std::vector<PageDom>& pages) {
  for (const PageDom& page : pages) {
    if (page.GetType() == "page") return &page;
  }
  return nullptr;
}

}  // namespace

std::optional<StepKind> CourseWalk::RunBody(StepKind step, StepHost& host) {
  switch (step) {
    case StepKind::kNextLesson:
      return NextLessonStep(host);
    case StepKind::kWatchVideo:
      return WatchVideoStep(host);
  }
  return std::nullopt;  // no kind of ours: the run ends
}

// Every page the walk uses borrows the tab list's accessor.
void CourseWalk::StopWaits() { state_.tabList->GetAccessor().RefuseLinks(); }

void CourseWalk::BeginRun() { state_.tabList->GetAccessor().AllowLinks(); }

void CourseWalk::RefreshTabs() {
  state_.tabList->SetHost(kDebuggingHost);
  state_.tabList->GetTabs(*state_.pageList);
}

bool CourseWalk::FindCoursePage(StepHost& host) {
  RefreshTabs();
  const PageDom* first = FirstPageTarget(*state_.pageList);
  RunControls& controls = host.Controls();
  if (first == nullptr) {
    controls.SetStartEnabled(true);
    host.Log("please run the chrome in this.");
    controls.SetStartCaption(kStartCaption);
    return false;
  }
  *state_.currentPage = *first;
  const bool contentFrameListed = state_.coursePage->BindFrames(*state_.currentPage, state_.frames);
  if (!controls.StartEnabled()) controls.SetStartEnabled(true);
  // Every read of another page is empty, which the lesson rules would take for a finished course.
  if (!contentFrameListed && !state_.coursePage->HasLessonTitle(*state_.currentPage, state_.frames)) {
    host.Log(kNoLessonPage);
    controls.SetStartCaption(kStartCaption);
    return false;
  }
  return true;
}

std::optional<StepKind> CourseWalk::NextLessonStep(StepHost& host) {
  if (!FindCoursePage(host)) return std::nullopt;
  if (state_.coursePage->IsTestTab(*state_.currentPage, state_.frames)) return SkipTestTab(host);
  return StartVideo(host);
}

// Two test tabs in a row mean that "next" no longer leads anywhere: the course is finished.
std::optional<StepKind> CourseWalk::SkipTestTab(StepHost& host) {
  if (state_.testSkipped) {
    EndRun(host);
    return std::nullopt;
  }
  host.Log("test..next..");
  state_.skipTitle = state_.coursePage->LessonTitle(*state_.currentPage, state_.frames);
  state_.testSkipped = 1;
  return ClickNext(host);
}

// Coming back to the lesson whose test was skipped means "next" led back to it: finished.
std::optional<StepKind> CourseWalk::StartVideo(StepHost& host) {
  state_.lessonTitle = state_.coursePage->LessonTitle(*state_.currentPage, state_.frames);
  state_.sameTitleCount = state_.lessonTitle == state_.skipTitle ? state_.sameTitleCount + 1 : 0;
  if (state_.sameTitleCount >= kSameTitleLimit) {
    EndRun(host);
    return std::nullopt;
  }
  state_.testSkipped = 0;
  host.Log("video..");
  state_.rateSet = 0;
  state_.coursePage->StartVideo(*state_.currentPage, state_.frames);
  host.Delay(500);
  return StepKind::kWatchVideo;
}

void CourseWalk::EndRun(StepHost& host) {
  host.Controls().SetStartCaption(kStartCaption);
  host.Log("all done.");
  host.Controls().ShowMessage("all done");
}

// The first check that holds decides; while the video plays nothing is logged.
std::optional<StepKind> CourseWalk::WatchVideoStep(StepHost& host) {
  const CoursePage& course = *state_.coursePage;
  PageDom& page = *state_.currentPage;
  const LessonFrames& frames = state_.frames;
  if (course.IsTaskComplete(page, frames)) return NextLesson(host);
  if (course.HasQuiz(page, frames)) {
    host.Log("answer..");
    course.AnswerQuiz(page, frames);
    host.Delay(3000);
  } else if (course.IsPaused(page, frames)) {
    host.Log("pause..continue..");
    course.ResumeVideo(page, frames);
    host.Delay(2000);
  } else {
    KeepWatching(host);
  }
  return StepKind::kWatchVideo;
}

std::optional<StepKind> CourseWalk::NextLesson(StepHost& host) {
  host.Log("complete..next..");
  state_.testSkipped = 0;
  return ClickNext(host);
}

// "next" loads a new page; the lesson step after the pause binds it afresh.
std::optional<StepKind> CourseWalk::ClickNext(StepHost& host) {
  state_.coursePage->ClickNextLesson(*state_.currentPage, state_.frames);
  host.Delay(3000);
  return StepKind::kNextLesson;
}

// The rate is set once per video, after the first quiet check; whether it changed does not matter.
void CourseWalk::KeepWatching(StepHost& host) {
  host.Delay(3000);
  if (state_.rateSet != 0) return;
  state_.coursePage->SetPlaybackRate(*state_.currentPage, state_.frames);
  state_.rateSet = 1;
  host.Delay(500);
}

}  // namespace Vorlane
