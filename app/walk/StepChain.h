#pragma once
// The chain of short-lived step threads that works a course: the start button's handler, one
// detached thread per step, the run flag, the timed pause and the progress log. One chain lives
// as long as the program; the window thread starts runs and asks them to end, step threads do
// all the work, one step at a time.
//
// The run flag is the start button's caption: "start" means idle or stop requested. Each run
// also gets a number, and a step goes on only while the caption is not "start" and its run is
// still the current one, so that a step left over from a stopped run never works beside a new
// run. A step's body runs under the step lock, so a new run's first step waits until a step
// left over from the run before has finished its work and its pause. A stop also tells the
// bodies to stop their waits, so a step that waits on the browser ends at once.
//
// Ownership: the chain borrows its controls and the bodies; both must outlive it. Destroying
// the chain ends the current run at its next flag test and waits until no step thread is left.
// Threads: OnStartStop on the window thread; StartStep, Log, Delay and the reads from any
// thread. A step thread that cannot be started ends the run silently (the caption stays).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "app/walk/RunControls.h"
#include "app/walk/StepHost.h"

namespace Vorlane {

// The kinds of step belong to the bodies, which list them where they pick a body for each
// (CourseWalk.h); the chain only hands them on.
enum class StepKind : int;

// The bodies the chain runs. A body ends the run by returning nothing, or names its successor,
// which the chain starts once the body (its own pause included) has returned.
class StepBodies {
 public:
  virtual ~StepBodies() = default;
  virtual StepKind FirstStep() const = 0;  // the step a run starts with
  virtual std::optional<StepKind> RunBody(StepKind step, StepHost& host) = 0;
  // A stop was asked for: whatever a running body waits on is to fail at once, and so is
  // anything it would wait on next, until BeginRun. Called on the window thread while a body may
  // run; returns without waiting for the body.
  virtual void StopWaits() {}
  // Before the first body of a run, under the step lock, so no body of an earlier run is left.
  virtual void BeginRun() {}
};

inline constexpr char kStartCaption[] = "start";
inline constexpr char kStopCaption[] = "stop";

class StepChain : public StepHost {
 public:
  StepChain(RunControls& controls, StepBodies& bodies);
  ~StepChain() override;
  StepChain(const StepChain&) = delete;
  StepChain& operator=(const StepChain&) = delete;

  // The start button's click: starts a run from "start", else sets the caption back to "start".
  void OnStartStop();
  // Starts a detached thread that runs step as part of run; the thread's handle is not kept.
  void StartStep(StepKind step, uint64_t run);

  // StepHost: one line into the log box, its text into the status label in red or black at
  // random; and the pause of a step (a monotonic-clock wait).
  void Log(const std::string& text) override;
  void Delay(int milliseconds) override;
  RunControls& Controls() override { return controls_; }

  // Waits until no step thread is left or limit has passed; true when none is left.
  bool WaitUntilIdle(std::chrono::milliseconds limit);

 private:
  bool IsRunning(uint64_t run);
  void RunStep(StepKind step, uint64_t run);  // a step thread's whole life
  TextColour DrawColour();

  RunControls& controls_;
  StepBodies& bodies_;
  std::atomic<uint64_t> currentRun_{0};  // written on the window thread, read by the steps
  std::mutex stepMutex_;                 // held by the step whose body runs
  uint64_t bodiesRun_ = 0;               // guarded by stepMutex_; the run of the last body

  std::mutex liveMutex_;
  std::condition_variable liveChanged_;
  int liveSteps_ = 0;  // guarded by liveMutex_

  std::mutex drawMutex_;
  std::mt19937 draw_;  // guarded by drawMutex_
};

}  // namespace Vorlane
