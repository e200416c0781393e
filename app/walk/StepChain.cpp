#include "app/walk/StepChain.h"

#include <exception>
#include <thread>

#include "platform/ComInit.h"
#include "platform/gui/TimerWait.h"

namespace Vorlane {

StepChain::StepChain(RunControls& controls, StepBodies& bodies)
    : controls_(controls), bodies_(bodies), draw_(std::random_device{}()) {}

StepChain::~StepChain() {
  ++currentRun_;  // every pending step now ends at its flag test
  bodies_.StopWaits();
  std::unique_lock lock(liveMutex_);
  liveChanged_.wait(lock, [&] { return liveSteps_ == 0; });
}

void StepChain::OnStartStop() {
  if (controls_.StartCaption() != kStartCaption) {
    controls_.SetStartCaption(kStartCaption);
    bodies_.StopWaits();
    return;
  }
  controls_.SetStartEnabled(false);
  controls_.SetStartCaption(kStopCaption);
  StartStep(bodies_.FirstStep(), ++currentRun_);
}

void StepChain::StartStep(StepKind step, uint64_t run) {
  {
    std::lock_guard lock(liveMutex_);
    ++liveSteps_;
  }
  try {
    std::thread(&StepChain::RunStep, this, step, run).detach();
  } catch (const std::exception&) {
    // No thread: the run ends here, as if its next step had found the flag down.
    std::lock_guard lock(liveMutex_);
    --liveSteps_;
    liveChanged_.notify_all();
  }
}

bool StepChain::IsRunning(uint64_t run) {
  return run == currentRun_.load() && controls_.StartCaption() != kStartCaption;
}

void StepChain::RunStep(StepKind step, uint64_t run) {
  Platform::EEComInit();
  if (IsRunning(run)) {
    std::optional<StepKind> next;
    {
      std::lock_guard lock(stepMutex_);
      // A step left over from the run before may have held the lock until now.
      if (IsRunning(run)) {
        if (bodiesRun_ != run) bodies_.BeginRun();
        bodiesRun_ = run;
        next = bodies_.RunBody(step, *this);
      }
    }
    if (next) StartStep(*next, run);
  }
  Platform::EEComRelease();
  std::lock_guard lock(liveMutex_);
  --liveSteps_;
  liveChanged_.notify_all();
}

void StepChain::Log(const std::string& text) {
  controls_.AppendToLog(text + "\r\n");
  controls_.SetStatus(text, DrawColour());
}

TextColour StepChain::DrawColour() {
  std::lock_guard lock(drawMutex_);
  // A repeated line still shows a change: the colour is drawn anew for every line.
  return std::uniform_int_distribution<int>(1, 6)(draw_) > 3 ? kRedText : kBlackText;
}

void StepChain::Delay(int milliseconds) { Platform::TimerWait(static_cast<int64_t>(milliseconds) * 1000); }

bool StepChain::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(liveMutex_);
  return liveChanged_.wait_for(lock, limit, [&] { return liveSteps_ == 0; });
}

}  // namespace Vorlane
