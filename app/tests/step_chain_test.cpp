// The step chain with bodies of the test's own: the start/stop control, one prepared thread per
// step, a stop that lets the running step finish, one chain at a time, the log and the pause.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/tests/support/RecordingControls.h"
#include "app/tests/support/TestApplication.h"
#include "app/walk/CourseWalk.h"
#include "app/walk/StepChain.h"
#include "platform/ComInit.h"

namespace Vorlane {
namespace {

using Testing::RecordingControls;
using namespace std::chrono_literals;

// Bodies that record each call and answer from a script; a body can be held until released.
class ScriptedBodies : public StepBodies {
 public:
  struct Call {
    StepKind step;
    std::thread::id thread;
    int balance;  // the thread's preparation count while the body ran
  };

  // The answers of the calls to come, in order; nothing (end of run) once they are used up.
  std::vector<std::optional<StepKind>> answers;
  bool holdFirst = false;  // the first body waits for Release()

  StepKind FirstStep() const override { return StepKind::kNextLesson; }
  std::optional<StepKind> RunBody(StepKind step, StepHost& host) override {
    const int running = ++running_;
    maxRunning_ = std::max(maxRunning_.load(), running);
    std::unique_lock lock(mutex_);
    const size_t index = calls_.size();
    calls_.push_back({step, std::this_thread::get_id(), Platform::EEComBalance()});
    changed_.notify_all();
    if (index == 0 && holdFirst) changed_.wait(lock, [&] { return released_; });
    lock.unlock();
    host.Log("body " + std::to_string(index));
    host.Delay(50);
    --running_;
    return index < answers.size() ? answers[index] : std::nullopt;
  }

  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  bool WaitForCalls(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return calls_.size() >= count; });
  }
  std::vector<Call> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  int MaxRunning() const { return maxRunning_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;  // guarded by mutex_
  bool released_ = false;    // guarded by mutex_
  std::atomic<int> running_{0};
  std::atomic<int> maxRunning_{0};
};

TEST(StepChainTest, StartDisablesTheButtonAndRunsEachStepOnAPreparedThreadOfItsOwn) {
  RecordingControls controls;
  ScriptedBodies bodies;
  bodies.answers = {StepKind::kWatchVideo, StepKind::kWatchVideo};  // then the run ends
  StepChain chain(controls, bodies);

  chain.OnStartStop();
  ASSERT_TRUE(chain.WaitUntilIdle(10s));
  EXPECT_EQ(controls.Changes(), (std::vector<std::string>{"disabled", "caption stop"}));
  const std::vector<ScriptedBodies::Call> calls = bodies.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].step, StepKind::kNextLesson);
  EXPECT_EQ(calls[1].step, StepKind::kWatchVideo);
  EXPECT_EQ(calls[2].step, StepKind::kWatchVideo);
  for (const ScriptedBodies::Call& call : calls) {
    EXPECT_NE(call.thread, std::this_thread::get_id());
    EXPECT_EQ(call.balance, 1);
  }
  EXPECT_NE(calls[0].thread, calls[1].thread);
  EXPECT_EQ(Platform::EEComPreparedThreads(), 0) << "a step thread ended without its release";
}

TEST(StepChainTest, StopLetsTheRunningStepFinishAndItsSuccessorEndsAtTheFlagTest) {
  RecordingControls controls;
  ScriptedBodies bodies;
  bodies.holdFirst = true;
  bodies.answers = {StepKind::kWatchVideo, StepKind::kWatchVideo};
  StepChain chain(controls, bodies);

  chain.OnStartStop();
  ASSERT_TRUE(bodies.WaitForCalls(1));
  chain.OnStartStop();  // stop while the first step works
  EXPECT_EQ(controls.StartCaption(), "start") << "the caption changes at once";
  bodies.Release();
  ASSERT_TRUE(chain.WaitUntilIdle(10s));
  EXPECT_EQ(bodies.Calls().size(), 1u) << "the successor ran past its flag test";
  EXPECT_EQ(controls.Log(), "body 0\r\n") << "the running step finishes its work";
  EXPECT_EQ(Platform::EEComPreparedThreads(), 0);
}

// Without the run's number the stopped run's successor would read "stop" again and carry on
// beside the new run.
TEST(StepChainTest, StartRightAfterAStopWhileTheOldStepIsPendingLeavesOneChain) {
  RecordingControls controls;
  ScriptedBodies bodies;
  bodies.holdFirst = true;
  bodies.answers = {StepKind::kWatchVideo, std::nullopt};
  StepChain chain(controls, bodies);

  chain.OnStartStop();
  ASSERT_TRUE(bodies.WaitForCalls(1));
  chain.OnStartStop();  // stop
  chain.OnStartStop();  // and start again at once
  EXPECT_EQ(controls.StartCaption(), "stop");
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(bodies.Calls().size(), 1u) << "the new run's first step did not wait for the old step";
  bodies.Release();
  ASSERT_TRUE(chain.WaitUntilIdle(10s));

  const std::vector<ScriptedBodies::Call> calls = bodies.Calls();
  ASSERT_EQ(calls.size(), 2u) << "the old run's successor ran a body";
  EXPECT_EQ(calls[1].step, StepKind::kNextLesson);
  EXPECT_EQ(bodies.MaxRunning(), 1);
}

TEST(StepChainTest, LogAddsOneLinePerCallEndedByCrLfAndShowsItInRedOrBlackAtRandom) {
  RecordingControls controls;
  ScriptedBodies bodies;
  StepChain chain(controls, bodies);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    chain.Log("line " + std::to_string(i));
    expected += "line " + std::to_string(i) + "\r\n";
  }
  chain.Log("video..");
  chain.Log("video..");
  expected += "video..\r\nvideo..\r\n";
  EXPECT_EQ(controls.Log(), expected);
  EXPECT_EQ(controls.Status(), "video..");

  const std::vector<TextColour> colours = controls.Colours();
  ASSERT_EQ(colours.size(), 202u);
  const auto reds = std::count(colours.begin(), colours.end(), kRedText);
  const auto blacks = std::count(colours.begin(), colours.end(), kBlackText);
  EXPECT_EQ(reds + blacks, 202) << "a colour other than red and black";
  // Half and half: 200 draws of one colour only would come once in 2^199 runs.
  EXPECT_GT(reds, 0);
  EXPECT_GT(blacks, 0);
}

// The one timing check of the suite: events that keep arriving neither end the wait early nor
// stop flowing during it.
TEST(StepChainTest, DelayOf3000WaitsThe3000MsOnTheWindowThreadWhileEventsKeepArriving) {
  Testing::TestApplication();
  RecordingControls controls;
  ScriptedBodies bodies;
  StepChain chain(controls, bodies);
  int events = 0;
  QTimer arriving;
  QObject::connect(&arriving, &QTimer::timeout, [&] { ++events; });
  arriving.start(5);

  const auto start = std::chrono::steady_clock::now();
  chain.Delay(3000);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(waited.count(), 3000);
  EXPECT_LT(waited.count(), 4500);
  EXPECT_GT(events, 100) << "events did not flow during the wait";
}

}  // namespace
}  // namespace Vorlane
