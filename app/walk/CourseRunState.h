#pragma once
// The values that the program's steps hand on to one another, from step to step and from run to
// run: the tab list, the page objects, the current page, the lesson page's frames and the lesson
// walk's decision values. One object lives from the start routine to the end routine, which
// frees its parts in a fixed order (FreeInOrder).
//
// Threads: the window thread creates and frees it and uses tabList and pageList in its
// handlers while no run is going; otherwise only the step thread of the running step touches
// it, and steps never overlap. Nothing here takes a lock.
#include <memory>
#include <string>
#include <vector>

#include "app/walk/CoursePage.h"
#include "app/walk/LessonFrames.h"
#include "browser/PageDom.h"
#include "browser/TabList.h"

namespace Vorlane {

struct CourseRunState {
  // Created in this order by the start routine.
  std::unique_ptr<TabList> tabList;
  std::unique_ptr<std::vector<PageDom>> pageList;
  std::unique_ptr<CoursePage> coursePage;
  std::unique_ptr<PageDom> currentPage;
  LessonFrames frames;  // contextId 0 and empty texts until the first lesson step

  std::string browserPath;
  std::string browserArgs;
  std::string skipTitle;    // title of the lesson whose test tab was skipped last
  std::string lessonTitle;  // title seen by the last video decision
  int testSkipped = 0;      // the previous lesson step skipped a test tab
  int rateSet = 0;          // the playback rate was set for the current video
  int sameTitleCount = 0;   // video decisions in a row that saw skipTitle again
};

}  // namespace Vorlane
