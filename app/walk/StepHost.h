#pragma once
// What a step body needs of the chain that runs it: the progress log, the timed pause and the
// main window's controls. StepChain is the program's host; tests bring one that records.
//
// Threads: called from the step thread that runs the body. Nothing throws.
#include <string>

#include "app/walk/RunControls.h"

namespace Vorlane {

class StepHost {
 public:
  virtual ~StepHost() = default;
  virtual void Log(const std::string& text) = 0;
  virtual void Delay(int milliseconds) = 0;
  virtual RunControls& Controls() = 0;
};

}  // namespace Vorlane
