// The program itself under Xvfb: its window as the window search sees it, and a normal end
// through the last window closing, which frees everything (checked under the sanitizer run),
// also after a run against a real browser.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/system/BrowserProcess.h"
#include "app/system/WindowSearch.h"
#include "browser/PageDom.h"
#include "browser/TabList.h"
#include "support/Port8888.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/Xvfb.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScriptedPeer.h"
#include "x11/XRequests.h"

extern char** environ;

namespace Vorlane {
namespace {

// The program with its standard error in a file; reaped by the test, not by the program's table.
// Its message boxes are answered at once, their texts written to standard error.
pid_t StartProgram(const std::string& errorFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char name[] = VORLANE_PROGRAM;
  char* argv[] = {name, nullptr};
  pid_t pid = 0;
  setenv("VORLANE_ANSWER_MESSAGE_BOXES", "1", 1);
  const int failed = posix_spawn(&pid, name, &actions, nullptr, argv, environ);
  unsetenv("VORLANE_ANSWER_MESSAGE_BOXES");
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : 0;
}

// The exit status, or -1 for a signal, or -2 when it is still running after the limit (then killed).
int WaitForEnd(pid_t pid) {
  int status = 0;
  if (Orvane::Testing::Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(60))) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -2;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program started on the test's X server, its window found once it is viewable.
class ProgramUnderX : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::SharedXvfb();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Testing::TestApplication();  // the wait processes this binary's Qt events
    program_ = StartProgram(folder_.Path("stderr"));
    ASSERT_GT(program_, 0);
    window_ = WaitForProcessWindow(program_, {"", "", 60000, true});
    ASSERT_NE(window_, 0u) << Errors();
  }
  void TearDown() override {
    Testing::SetClientList({});  // no test leaves a client list behind on the shared server
    if (program_ <= 0 || ended_) return;
    kill(program_, SIGKILL);
    waitpid(program_, nullptr, 0);
  }
  int CloseAndWait() {
    EXPECT_TRUE(Testing::AskToClose(window_));
    ended_ = true;
    return WaitForEnd(program_);
  }
  std::string Errors() const { return ReadAll(folder_.Path("stderr")); }

  Testing::TempFolder folder_;
  pid_t program_ = 0;
  unsigned long window_ = 0;
  bool ended_ = false;
};

TEST_F(ProgramUnderX, ShowsItsWindowAndEndsCleanlyWhenTheLastWindowCloses) {
  EXPECT_EQ(WaitForProcessWindow(program_, {"Trelvo_Chrome_Extension", "vorlane", 1000, true}), window_);
  int width = 0, height = 0;
  EXPECT_TRUE(Testing::WindowSize(window_, width, height));
  EXPECT_EQ(width, 242);
  EXPECT_EQ(height, 120);

  const int status = CloseAndWait();
  const std::string errors = Errors();
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("LeakSanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

// A title part, a class part or a process that does not match finds nothing.
TEST_F(ProgramUnderX, TheWaitMatchesTitleClassAndProcess) {
  EXPECT_EQ(WaitForProcessWindow(program_, {"Trelvo", "", 1000, false}), window_);
  EXPECT_EQ(WaitForProcessWindow(program_, {"No such title", "", 300, false}), 0u);
  EXPECT_EQ(WaitForProcessWindow(program_, {"", "NoSuchClass", 300, false}), 0u);
  EXPECT_EQ(WaitForProcessWindow(getpid(), {"Trelvo", "", 300, false}), 0u);
  EXPECT_EQ(CloseAndWait(), 0) << Errors();
}

// Where the window manager keeps a client list, the search takes the windows from it alone.
TEST_F(ProgramUnderX, AWindowManagersClientListIsWhereTheSearchLooks) {
  Testing::SetClientList({window_});
  EXPECT_EQ(WaitForProcessWindow(program_, {"Trelvo", "", 1000, true}), window_);
  Testing::SetClientList({window_ + 1});  // a list without the program's window
  EXPECT_EQ(WaitForProcessWindow(program_, {"Trelvo", "", 300, true}), 0u);
  Testing::SetClientList({});
  EXPECT_EQ(WaitForProcessWindow(program_, {"Trelvo", "", 1000, true}), window_);
  EXPECT_EQ(CloseAndWait(), 0) << Errors();
}

// A run against a headed Chromium on 8888, then WM_DELETE_WINDOW: the end routine frees the tab
// list and its link while the networking library still works, so the program ends with 0.
struct RunCase {
  const char* name;
  const char* testTabClass;  // "c2 currents": the run skips once and ends itself with "all done."
  bool stop;                 // "stop" clicked once "next" was
};

// One case a row.
// clang-format off
const RunCase kRunCases[] = {
    {.name = "AfterAStoppedRun", .testTabClass = "c2", .stop = true},
    {.name = "AfterARunThatEndedItself", .testTabClass = "c2 currents", .stop = false},
};
// clang-format on

class ProgramAfterARun : public ProgramUnderX, public testing::WithParamInterface<RunCase> {
 protected:
  // The start button, at its place in the window's body.
  void ClickStart() { ASSERT_TRUE(Testing::ClickAt(window_, 168 + 33, 30 + 52 + 14)); }
  std::string FirstTabTitle() {
    TabList tabs;
    tabs.SetHost(kDebuggingLoopback);
    std::vector<PageDom> pages;
    tabs.GetTabs(pages);
    for (const PageDom& page : pages) {
      if (page.GetType() == "page") return page.GetTitle();
    }
    return "";
  }
};

TEST_P(ProgramAfterARun, EndsWithZeroWhenTheWindowSystemClosesItsWindow) {
  const RunCase& c = GetParam();
  Orvane::Testing::ScriptedPeer site;
  site.SetHttp("/lesson", 200,
               std::string("<title>lesson</title><div id='mainid'><h1>lesson</h1><span id='dct2' class='") +
                   c.testTabClass +
                   "'>test</span></div><span id='right2' onclick=\"document.title='next'\">next</span>",
               "text/html");
  Testing::ChromiumOn8888 browser("http://" + site.HostPort() + "/lesson",
                                  Testing::ChromiumOn8888::Windows::kOnDisplay);
  ASSERT_TRUE(Orvane::Testing::Eventually([&] { return FirstTabTitle() == "lesson"; }, std::chrono::seconds(30)));

  ClickStart();
  ASSERT_TRUE(Orvane::Testing::Eventually([&] { return FirstTabTitle() == "next"; }, std::chrono::seconds(30)))
      << "the run never clicked next: " << Errors();
  if (c.stop) {
    ClickStart();
  } else {
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return Errors().find("all done") != std::string::npos; },
                                            std::chrono::seconds(30)));
  }

  const int status = CloseAndWait();
  const std::string errors = Errors();
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("LeakSanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(ProgramUnderX, ProgramAfterARun, testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vorlane
