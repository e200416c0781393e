#pragma once
// The three frames of a lesson page as the last lesson step found them: the page's main frame,
// the content frame (named "iframe") and the video frame (URL holding "video"). A plain value,
// copied freely; a frame that a search did not find keeps its earlier record, and a context id
// of -1 means the frame had no execution context.
#include "browser/PageRecords.h"

namespace Vorlane {

struct LessonFrames {
  FrameRecord top;
  FrameRecord content;
  FrameRecord video;
};

}  // namespace Vorlane
