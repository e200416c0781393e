#include "platform/gui/TimerWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <thread>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

bool OnWindowThread() {
  QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

// Runs the thread's events until the deadline; a nested loop ends early only when something
// quits it, so the deadline is checked again after each loop.
void WaitProcessingEvents(Clock::time_point deadline) {
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    QEventLoop loop;
    QTimer::singleShot(left, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace

void TimerWait(int64_t microseconds) {
  if (microseconds <= 0) return;
  const Clock::time_point deadline = Clock::now() + std::chrono::microseconds(microseconds);
  if (OnWindowThread()) {
    WaitProcessingEvents(deadline);
  } else {
    std::this_thread::sleep_until(deadline);
  }
}

}  // namespace Platform
