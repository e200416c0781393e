// The program itself under Xvfb: its window as the window search sees it, and a normal end
// through the last window closing, which frees everything (checked under the sanitizer run).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/BrowserProcess.h"
#include "app/WindowSearch.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/Xvfb.h"
#include "x11/XRequests.h"

extern char** environ;

namespace Vorlane {
namespace {

// The program with its standard error in a file; reaped by the test, not by the program's table.
pid_t StartProgram(const std::string& errorFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char name[] = VORLANE_PROGRAM;
  char* argv[] = {name, nullptr};
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, name, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : 0;
}

// The exit status, or -1 for a signal, or -2 when it is still running after the limit (then killed).
int WaitForEnd(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 600; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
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

TEST(ProgramUnderX, ShowsItsWindowAndEndsCleanlyWhenTheLastWindowCloses) {
  Testing::SharedXvfb();
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  Testing::TestApplication();
  Testing::TempFolder folder;
  const pid_t program = StartProgram(folder.Path("stderr"));
  ASSERT_GT(program, 0);

  const unsigned long window = WaitForProcessWindow(program, {"Trelvo_Chrome_Extension", "vorlane", 60000, true});
  ASSERT_NE(window, 0u) << ReadAll(folder.Path("stderr"));
  int width = 0, height = 0;
  EXPECT_TRUE(Testing::WindowSize(window, width, height));
  EXPECT_EQ(width, 242);
  EXPECT_EQ(height, 120);

  ASSERT_TRUE(Testing::AskToClose(window));
  const int status = WaitForEnd(program);
  const std::string errors = ReadAll(folder.Path("stderr"));
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("LeakSanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

// The search's other matches: a title part that is not there, a class part that is not there.
TEST(ProgramUnderX, TheWaitMatchesTitleAndClassParts) {
  Testing::SharedXvfb();
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  Testing::TestApplication();
  Testing::TempFolder folder;
  const pid_t program = StartProgram(folder.Path("stderr"));
  ASSERT_GT(program, 0);
  const unsigned long window = WaitForProcessWindow(program, {"", "", 60000, true});
  ASSERT_NE(window, 0u);
  EXPECT_EQ(WaitForProcessWindow(program, {"Trelvo", "", 1000, false}), window);
  EXPECT_EQ(WaitForProcessWindow(program, {"No such title", "", 300, false}), 0u);
  EXPECT_EQ(WaitForProcessWindow(program, {"", "NoSuchClass", 300, false}), 0u);
  EXPECT_EQ(WaitForProcessWindow(program + 100000, {"Trelvo", "", 300, false}), 0u);
  ASSERT_TRUE(Testing::AskToClose(window));
  EXPECT_EQ(WaitForEnd(program), 0) << ReadAll(folder.Path("stderr"));
}

}  // namespace
}  // namespace Vorlane
