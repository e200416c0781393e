#pragma once
// A run state with every part made, as the start routine leaves it, for tests that walk.
#include <memory>
#include <vector>

#include "app/CourseRunState.h"

namespace Vorlane::Testing {

inline void FillRunState(CourseRunState& state) {
  state.tabList = std::make_unique<TabList>();
  state.pageList = std::make_unique<std::vector<PageDom>>();
  state.coursePage = std::make_unique<CoursePage>();
  state.currentPage = std::make_unique<PageDom>();
}

}  // namespace Vorlane::Testing
