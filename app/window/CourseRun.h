#pragma once
// The run behind the main window's start button: the controls on the window's widgets, the walk
// on the program's run state and the chain that runs the walk. Making one connects the start
// button "开始循环" to the chain's start/stop handler.
//
// Ownership: made by the start routine after the main window, destroyed before the window and
// the run state, which it borrows. Its end waits for the step threads still running (a step ends
// within its work and its pause). Threads: made, used and destroyed on the window thread.
#include <QMetaObject>

#include "app/walk/CourseRunState.h"
#include "app/walk/CourseWalk.h"
#include "app/walk/StepChain.h"
#include "app/window/MainWindow.h"
#include "app/window/WidgetControls.h"

namespace Vorlane {

class CourseRun {
 public:
  CourseRun(MainWindow& window, CourseRunState& state);
  ~CourseRun();  // a click after this reaches nothing
  CourseRun(const CourseRun&) = delete;
  CourseRun& operator=(const CourseRun&) = delete;

  StepChain& Chain() { return chain_; }

 private:
  WidgetControls controls_;
  CourseWalk walk_;
  StepChain chain_;  // after what its steps use, so it ends first
  QMetaObject::Connection click_;
};

}  // namespace Vorlane
