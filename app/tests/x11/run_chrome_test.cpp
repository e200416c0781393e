// "run chrome" with a real, headed Chromium under Xvfb: the handler returns once the browser's
// first top-level window exists, and the browser then answers on the debugging port.
#include <signal.h>
#include <unistd.h>

#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/ProgramValues.h"
#include "app/system/BrowserProcess.h"
#include "app/system/WindowSearch.h"
#include "app/window/MainWindow.h"
#include "support/Port8888.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/Xvfb.h"
#include "x11/ChromeLauncher.h"

namespace Vorlane {
namespace {

using Testing::TempFolder;

using Testing::EndBrowser;
using Testing::LauncherPid;
using Testing::WriteLauncher;

TEST(RunChrome, ReturnsOnceTheBrowsersFirstWindowExistsAndTheBrowserThenAnswersOn8888) {
  Testing::SharedXvfb();
  // Qt chooses its platform plugin when the application object is constructed, so the variable has
  // to be set before TestApplication is called.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  Testing::TestApplication();
  Testing::RequirePort8888Free();
  TempFolder folder;
  CourseRunState state;
  CreateInOrder(state);
  MainWindow window(state);
  window.show();
  window.OnShortcutDropped(WriteLauncher(folder));

  // The click runs the handler on this thread and comes back when the handler does, so the checks
  // below see the state at that moment.
  window.Controls().runBrowser->click();

  const pid_t browser = LauncherPid(folder);
  ASSERT_GT(browser, 0);
  EXPECT_FALSE(HasExited(browser));
  bool hasWindow = false;
  WindowSearch search;
  // One scan with no retry: a window that appeared only after the handler's return could be missed
  // here, and the test would fail.
  for (const ClientWindow& found : search.Scan()) hasWindow = hasWindow || found.processId == browser;
  EXPECT_TRUE(hasWindow) << "the handler returned before the browser had a window";
  // The debugging port may open later than the window, so this check, unlike the scan, may wait up
  // to 60 seconds.
  EXPECT_TRUE(Testing::WaitForDevTools(std::chrono::seconds(60))) << "nothing answers on 8888";
  EndBrowser(browser);
  EXPECT_TRUE(HasExited(browser));
  FreeInOrder(state);
}

// The path is set directly in the state and the handler called without a click. An empty version
// afterwards means that nothing answers on the debugging port, so no browser was started.
TEST(RunChrome, ABrowserPathThatNamesNoProgramReturnsAtOnce) {
  Testing::SharedXvfb();
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  Testing::TestApplication();
  CourseRunState state;
  CreateInOrder(state);
  MainWindow window(state);
  state.browserPath = "/nowhere/chrome.exe";
  window.OnRunBrowser();
  EXPECT_TRUE(Testing::DevToolsVersion().empty());
  FreeInOrder(state);
}

}  // namespace
}  // namespace Vorlane
