#pragma once
// The program's one CourseRunState: made by the start routine, in a fixed order, and freed by the
// end routine in another fixed order. Between the two every handler and step reaches the same
// object through ProgramValues().
//
// Threads: created and freed on the window thread while no step runs; see CourseRunState for
// who may touch which part in between.
// Failure: memory that cannot be had ends the program (std::bad_alloc is not caught).
#include "app/walk/CourseRunState.h"

namespace Vorlane {

// A new run state with each value at its start value, made in the order of the struct's fields:
// a tab list with its own accessor, an empty page list, the course page, a current page with its
// own accessor, then the three frames with context id 0 and every text and counter empty.
void CreateInOrder(CourseRunState& state);

// Frees tabList (its accessor with it), every page of pageList and the list, browserPath,
// browserArgs, coursePage, skipTitle, currentPage, the top frame, lessonTitle, the content frame
// and the video frame, in that order. Safe on a state that was never filled, and twice.
void FreeInOrder(CourseRunState& state);

// The program's state; only valid between CreateProgramValues and FreeProgramValues.
CourseRunState& ProgramValues();
void CreateProgramValues();
void FreeProgramValues();  // the end routine; the start routine calls it as it ends

}  // namespace Vorlane
