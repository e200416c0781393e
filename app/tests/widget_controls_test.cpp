// The run's controls on real widgets: a step thread's changes reach them only on the window
// thread, in call order, and its reads give what the window thread last set.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <thread>

#include "app/WidgetControls.h"
#include "app/tests/support/TestApplication.h"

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
  WidgetControls controls(window.widget);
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
  WidgetControls controls(window.widget);
  controls.SetStartCaption("stop");
  controls.SetStatus("all done.", kBlackText);
  EXPECT_EQ(window.button->text(), "stop");
  EXPECT_EQ(controls.StartCaption(), "stop");
  EXPECT_EQ(window.status->text(), "all done.");
  EXPECT_EQ(window.status->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

}  // namespace
}  // namespace Vorlane
