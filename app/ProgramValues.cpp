#include "app/ProgramValues.h"

#include <memory>
#include <string>

namespace Vorlane {
namespace {

CourseRunState* programValues = nullptr;

void Free(std::string& text) { std::string().swap(text); }

void Free(FrameRecord& frame) { frame = FrameRecord{}; }

}  // namespace

void CreateInOrder(CourseRunState& state) {
  state.tabList = std::make_unique<TabList>();
  state.pageList = std::make_unique<std::vector<PageDom>>();
  state.coursePage = std::make_unique<CoursePage>();
  state.currentPage = std::make_unique<PageDom>();
  // A frame record starts without a context (-1); the program's frames start at 0.
  for (FrameRecord* frame : {&state.frames.top, &state.frames.content, &state.frames.video}) {
    *frame = FrameRecord{};
    frame->contextId = 0;
  }
  Free(state.browserPath);
  Free(state.browserArgs);
  Free(state.skipTitle);
  Free(state.lessonTitle);
  state.testSkipped = 0;
  state.rateSet = 0;
  state.sameTitleCount = 0;
}

void FreeInOrder(CourseRunState& state) {
  // The pages borrow the list's accessor but leave it alone when they go, so the list may go first.
  state.tabList.reset();
  if (state.pageList) state.pageList->clear();
  state.pageList.reset();
  Free(state.browserPath);
  Free(state.browserArgs);
  state.coursePage.reset();
  Free(state.skipTitle);
  state.currentPage.reset();
  Free(state.frames.top);
  Free(state.lessonTitle);
  Free(state.frames.content);
  Free(state.frames.video);
}

CourseRunState& ProgramValues() { return *programValues; }

void CreateProgramValues() {
  programValues = new CourseRunState;
  CreateInOrder(*programValues);
}

void FreeProgramValues() {
  if (programValues == nullptr) return;
  FreeInOrder(*programValues);
  delete programValues;
  programValues = nullptr;
}

}  // namespace Vorlane
