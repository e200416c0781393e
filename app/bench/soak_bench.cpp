// The soak run: the program's walk, in-process on its real main window, over a generated course
// of many short lessons, from lesson 1 to "all done.". After each lesson it prints the process's
// resident memory and thread count; at the end, how long the steps took beyond their pauses
// (their page evaluations). Memory and threads should stay flat after the first lesson.
//
//   vorlane_soak [lessons] [clip seconds]      (defaults 20 and 3; port 8888 must be free)
#include <malloc.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramValues.h"
#include "app/tests/support/ProgramBrowser.h"
#include "app/tests/support/TestApplication.h"
#include "app/tests/support/WalkWatch.h"
#include "app/walk/CourseWalk.h"
#include "app/walk/StepChain.h"
#include "app/window/MainWindow.h"
#include "app/window/WidgetControls.h"
#include "tests/support/CourseSiteServer.h"

namespace Vorlane {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Forwards to the chain and adds up the time the body spent in its pauses.
class PauseCounter : public StepHost {
 public:
  explicit PauseCounter(StepHost& host) : host_(host) {}
  void Log(const std::string& text) override { host_.Log(text); }
  void Delay(int milliseconds) override {
    const auto start = Clock::now();
    host_.Delay(milliseconds);
    paused += Clock::now() - start;
  }
  RunControls& Controls() override { return host_.Controls(); }
  Clock::duration paused{};

 private:
  StepHost& host_;
};

// The walk's bodies, each timed without its pauses. Step threads only; one at a time.
class TimedWalk : public StepBodies {
 public:
  explicit TimedWalk(CourseWalk& walk) : walk_(walk) {}
  StepKind FirstStep() const override { return walk_.FirstStep(); }
  std::optional<StepKind> RunBody(StepKind step, StepHost& host) override {
    PauseCounter counter(host);
    const auto start = Clock::now();
    std::optional<StepKind> next = walk_.RunBody(step, counter);
    const Milliseconds beyond = Clock::now() - start - counter.paused;
    std::lock_guard lock(mutex_);
    beyondPauses_[step].push_back(beyond.count());
    return next;
  }
  std::vector<double> BeyondPauses(StepKind step) {
    std::lock_guard lock(mutex_);
    return beyondPauses_[step];
  }

 private:
  CourseWalk& walk_;
  std::mutex mutex_;
  std::map<StepKind, std::vector<double>> beyondPauses_;  // guarded by mutex_
};

// What malloc has handed out and not got back, in kB: growth here is held memory, growth of the
// resident size alone is the allocator's caching. Chunks parked in a thread's malloc cache count as
// handed out, so with that cache on (glibc's default) this column climbs until the many worker
// threads' caches are full; scripts/soak.sh turns it off for that reason.
long HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

void PrintBeyondPauses(const char* kind, std::vector<double> beyond) {
  if (beyond.empty()) return;
  std::sort(beyond.begin(), beyond.end());
  std::printf("%-12s %5zu steps; time beyond the pause: median %6.1f ms, worst %6.1f ms\n", kind, beyond.size(),
              beyond[beyond.size() / 2], beyond.back());
}

// A field of /proc/self/status, in its own unit (kB for memory).
long ProcessStatus(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  }
  return -1;
}

int Soak(int lessons, int clipSeconds) {
  Testing::TestApplication();
  Testing::CourseSiteServer site;
  if (site.Port() == 0) return std::fprintf(stderr, "soak: the site did not start\n%s", site.Output().c_str()), 1;
  const std::string url =
      site.Url("lesson.html?n=1&lessons=" + std::to_string(lessons) + "&clip=" + std::to_string(clipSeconds));
  Testing::ProgramBrowser browser(url);
  if (!browser.WaitForFrames(url, 3)) return std::fprintf(stderr, "soak: lesson 1 did not load\n"), 1;

  CourseRunState state;
  CreateInOrder(state);
  MainWindow window(state);
  window.show();
  WidgetControls controls(window);
  CourseWalk walk(state);
  TimedWalk timed(walk);
  StepChain chain(controls, timed);
  Testing::WalkWatch watch(window, chain);

  std::printf("soak: %d lessons of %d s at %s\n%-8s %10s %12s %8s\n", lessons, clipSeconds, url.c_str(), "lesson",
              "RSS kB", "heap kB", "threads");
  const auto start = Clock::now();
  chain.OnStartStop();
  size_t done = 0;
  const bool ended = watch.RunUntil(
      [&] {
        const std::vector<std::string> lines = watch.Lines();
        for (; done < static_cast<size_t>(std::count(lines.begin(), lines.end(), "test..next..")); ++done) {
          std::printf("%-8zu %10ld %12ld %8ld\n", done + 1, ProcessStatus("VmRSS"), HeapInUse(),
                      ProcessStatus("Threads"));
          std::fflush(stdout);
        }
        return watch.box.shown && chain.WaitUntilIdle(std::chrono::milliseconds(0));
      },
      std::chrono::minutes(2 * lessons));
  const std::vector<std::string> lines = watch.Lines();
  std::printf("end: %s after %.0f s; last line \"%s\"\n", ended ? "all done" : "time limit",
              std::chrono::duration<double>(Clock::now() - start).count(), lines.empty() ? "" : lines.back().c_str());

  std::vector<double> all = timed.BeyondPauses(StepKind::kNextLesson);
  const std::vector<double> video = timed.BeyondPauses(StepKind::kWatchVideo);
  PrintBeyondPauses("lesson step", all);
  PrintBeyondPauses("video step", video);
  all.insert(all.end(), video.begin(), video.end());
  PrintBeyondPauses("every step", all);
  return ended && !lines.empty() && lines.back() == "all done." ? 0 : 1;
}

}  // namespace
}  // namespace Vorlane

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int lessons = argc > 1 ? std::atoi(argv[1]) : 20;
  const int clipSeconds = argc > 2 ? std::atoi(argv[2]) : 3;
  return Vorlane::Soak(lessons > 0 ? lessons : 20, clipSeconds > 0 ? clipSeconds : 3);
}
