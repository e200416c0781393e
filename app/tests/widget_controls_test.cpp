// The run's controls on real widgets: a step thread's changes reach them only on the window
// thread, in call order, and its reads give what the window thread last set; its message box
// belongs to the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>

#include "app/tests/support/TestApplication.h"
#include "app/window/WidgetControls.h"
#include "tests/support/Eventually.h"

namespace Vorlane {
namespace {

struct Window {
  Window() {
    button = new QPushButton(QStringLiteral("start"), &widget);
    button->setObjectName(QStringLiteral("开始循环"));
    log = new QPlainTextEdit(&widget);
    log->setObjectName(QStringLiteral("编辑框1"));
    status = new QLabel(&widget);
    status->setObjectName(QStringLiteral("标签1"));
  }
  QWidget widget;
  QPushButton* button;
  QPlainTextEdit* log;
  QLabel* status;
};

TEST(WidgetControlsTest, AStepThreadsChangesReachTheWidgetsOnTheWindowThreadInOrder) {
  Testing::TestApplication();
  Window window;
  WidgetControls controls(window.widget, window.button, window.log, window.status);
  std::string readBeforeHandOver;
  std::thread step([&] {
    controls.SetStartCaption("stop");
    controls.SetStartEnabled(false);
    readBeforeHandOver = controls.StartCaption();
    controls.AppendToLog("video..\r\n");
    controls.SetStatus("video..", kBlackText);
    controls.AppendToLog("answer..\r\n");
    controls.SetStatus("answer..", kRedText);
  });
  step.join();
  EXPECT_EQ(readBeforeHandOver, "start") << "the read must give what the window thread last set";
  EXPECT_EQ(window.button->text(), "start") << "a widget was changed off the window thread";
  EXPECT_TRUE(window.log->toPlainText().isEmpty());

  QCoreApplication::processEvents();
  EXPECT_EQ(window.button->text(), "stop");
  EXPECT_FALSE(window.button->isEnabled());
  EXPECT_EQ(controls.StartCaption(), "stop");
  EXPECT_FALSE(controls.StartEnabled());
  EXPECT_EQ(window.log->toPlainText(), QStringLiteral("video..\nanswer..\n"));
  EXPECT_EQ(window.log->document()->blockCount(), 3) << "two lines and the empty one after the last break";
  EXPECT_EQ(window.status->text(), "answer..");
  EXPECT_EQ(window.status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(WidgetControlsTest, OnTheWindowThreadChangesShowAtOnce) {
  Testing::TestApplication();
  Window window;
  WidgetControls controls(window.widget, window.button, window.log, window.status);
  controls.SetStartCaption("stop");
  controls.SetStatus("all done.", kBlackText);
  EXPECT_EQ(window.button->text(), "stop");
  EXPECT_EQ(controls.StartCaption(), "stop");
  EXPECT_EQ(window.status->text(), "all done.");
  EXPECT_EQ(window.status->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// The user clicked into another window (the browser) before the run ended: the "all done" box
// still belongs to the main window and blocks the program's windows until it is answered.
TEST(WidgetControlsTest, TheMessageBoxOfAStepIsOwnedByTheMainWindowAndModal) {
  QApplication& application = Testing::TestApplication();
  Window window;
  window.widget.show();
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  ASSERT_EQ(QApplication::activeWindow(), &other);
  WidgetControls controls(window.widget, window.button, window.log, window.status);

  struct Shown {
    bool seen = false;
    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QString text;
  } shown;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = {true, box->parentWidget(), box->windowModality(), box->text()};
    box->button(QMessageBox::Ok)->click();
  });
  answer.start(20);
  std::atomic<bool> returned{false};
  std::thread step([&] {
    controls.ShowMessage("all done");
    returned = true;
  });
  if (!Orvane::Testing::Eventually([&] { return returned.load(); }, std::chrono::seconds(10),
                                   [&] { application.processEvents(QEventLoop::AllEvents, 20); })) {
    ADD_FAILURE() << "the box was never answered";
    step.detach();
    return;
  }
  step.join();
  EXPECT_TRUE(shown.seen);
  EXPECT_EQ(shown.owner, &window.widget);
  EXPECT_EQ(shown.modality, Qt::ApplicationModal);
  EXPECT_EQ(shown.text, QStringLiteral("all done"));
}

}  // namespace
}  // namespace Vorlane
