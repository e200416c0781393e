// The message box under Qt's offscreen platform: shown on the window thread for a worker, and
// written to standard error when no box can be shown or boxes are answered at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/gui/MessageBox.h"

namespace Platform {
namespace {

TEST(MessageBoxTest, WithoutApplicationTheTextGoesToStandardError) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  testing::internal::CaptureStderr();
  MessageBox("all done");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "信息： all done\n");
}

// The application lives for the rest of the binary, so these come after the test above.
class MessageBoxWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "platform_gui_tests";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the box is the only window here
  }
  static QApplication* application_;
};
QApplication* MessageBoxWindowTest::application_ = nullptr;

TEST_F(MessageBoxWindowTest, WorkerThreadsBoxIsShownOnTheWindowThreadUntilClosed) {
  std::atomic<bool> returned{false};
  QString shownText, shownTitle;
  QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
  bool shownOnWindowThread = false;

  // Closes the box once it shows; the loop ends after the worker has come back, or after 10 s.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shownText = box->text();
      shownTitle = box->windowTitle();
      shownIcon = box->icon();
      shownOnWindowThread = box->thread() == application_->thread();
      box->accept();
    }
    if (returned) QApplication::quit();
  });
  poll.start(20);
  QTimer::singleShot(10000, [] { QApplication::quit(); });

  std::thread worker([&] {
    MessageBox("运行时出错!", "错误", MessageIcon::kStop);
    returned = true;
  });
  QApplication::exec();
  if (!returned) {
    ADD_FAILURE() << "the worker's box was never answered";
    worker.detach();
    return;
  }
  worker.join();
  EXPECT_EQ(shownText, QString::fromUtf8("运行时出错!"));
  EXPECT_EQ(shownTitle, QString::fromUtf8("错误"));
  EXPECT_EQ(shownIcon, QMessageBox::Critical);
  EXPECT_TRUE(shownOnWindowThread);
}

TEST_F(MessageBoxWindowTest, AnsweredAtOnceWhenTheSettingIsOn) {
  setenv("VORLANE_ANSWER_MESSAGE_BOXES", "1", 1);
  testing::internal::CaptureStderr();
  MessageBox("all done");
  std::string written = testing::internal::GetCapturedStderr();
  unsetenv("VORLANE_ANSWER_MESSAGE_BOXES");
  EXPECT_EQ(written, "信息： all done\n");
}

}  // namespace
}  // namespace Platform
