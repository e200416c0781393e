#pragma once
// Runs the window thread while a walk goes on, up to its end: answers the "all done" box as a
// user would (recording what it showed and that the step was still waiting for it), and reads
// the log box line by line. Test (window) thread only.
//
//   WalkWatch watch(window, run.Chain());
//   watch.ClickStart();
//   ASSERT_TRUE(watch.WaitForEnd(std::chrono::minutes(4)));
//   watch.Lines();   // the log box, one entry per line
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/walk/StepChain.h"
#include "app/window/MainWindow.h"
#include "tests/support/Eventually.h"

namespace Vorlane::Testing {

class WalkWatch {
 public:
  struct Box {
    bool shown = false;
    std::string text, title;
    bool modal = false;
    bool stepWaiting = false;  // the chain still had a step when the box showed
  };

  WalkWatch(MainWindow& window, StepChain& chain) : window_(window), chain_(chain) {
    // The box runs its own loop inside the window thread's, so it is answered from a timer.
    QObject::connect(&answer_, &QTimer::timeout, [this] { AnswerBox(); });
    answer_.start(50);
  }

  QAbstractButton* StartButton() { return window_.Controls().start; }
  void ClickStart() { StartButton()->click(); }

  // Runs the window thread until until() holds or limit passes.
  bool RunUntil(const std::function<bool()>& until, std::chrono::milliseconds limit) {
    if (!Orvane::Testing::Eventually(until, limit, [] { QApplication::processEvents(QEventLoop::AllEvents, 20); })) {
      return false;
    }
    QApplication::processEvents();
    return true;
  }
  // Until the run has ended: its box answered, no step left.
  bool WaitForEnd(std::chrono::milliseconds limit) {
    return RunUntil([&] { return box.shown && chain_.WaitUntilIdle(std::chrono::milliseconds(0)); }, limit);
  }

  std::vector<std::string> Lines() {
    const QString text = window_.Controls().log->toPlainText();
    std::vector<std::string> lines;
    for (const QString& line : text.split(QChar('\n'), Qt::SkipEmptyParts)) lines.push_back(line.toStdString());
    return lines;
  }

  Box box;

 private:
  void AnswerBox() {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (shown == nullptr) return;
    box.shown = true;
    box.text = shown->text().toStdString();
    box.title = shown->windowTitle().toStdString();
    box.modal = shown->isModal();
    box.stepWaiting = !chain_.WaitUntilIdle(std::chrono::milliseconds(0));
    shown->button(QMessageBox::Ok)->click();
  }

  MainWindow& window_;
  StepChain& chain_;
  QTimer answer_;
};

}  // namespace Vorlane::Testing
