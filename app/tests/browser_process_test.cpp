// Starting programs without a shell, reaping them, ending them, and the window wait's early ends.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/DebuggingAddress.h"
#include "app/ProgramValues.h"
#include "app/system/BrowserProcess.h"
#include "app/window/MainWindow.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "tests/support/Eventually.h"

namespace Vorlane {
namespace {

using Testing::TempFolder;

using Orvane::Testing::Eventually;
// A child's end is seen by its reaper a moment after it exits.
constexpr std::chrono::seconds kReapWait{20};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ProcessGone(pid_t pid) { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }

TEST(SplitCommandLine, WordsAsTheProgramSeesThem) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {kBrowserCommandLine, {"chrome.exe", kDebuggingPortSwitch, "about:blank"}},
      {"  a \t b  ", {"a", "b"}},
      {"\"C:\\Program Files\\chrome.exe\" --x", {"C:\\Program Files\\chrome.exe", "--x"}},
      {"a \"\" b", {"a", "", "b"}},
      {"a;rm -rf /;$(x) `y` | z", {"a;rm", "-rf", "/;$(x)", "`y`", "|", "z"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

class StartedProgram : public ::testing::Test {
 protected:
  StartedProgram() { setenv("VORLANE_RECORD", folder_.Path("record").c_str(), 1); }
  ~StartedProgram() override { unsetenv("VORLANE_RECORD"); }
  // The stand-in's record once it has exited.
  std::string Record(pid_t pid) {
    EXPECT_TRUE(Eventually([&] { return HasExited(pid); }, kReapWait));
    return ReadAll(folder_.Path("record"));
  }
  TempFolder folder_;
};

TEST_F(StartedProgram, GetsTheBrowsersCommandLineWordForWordInItsOwnFolder) {
  ProcessInformation information;
  const pid_t pid = RunProgram(VORLANE_RECORD_START, kBrowserCommandLine, "", &information);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(information.processId, pid);
  const std::string folder = std::filesystem::path(VORLANE_RECORD_START).parent_path().string();
  const std::string record = Record(pid);
  EXPECT_EQ(record.substr(0, record.find("fds=")),
            std::string("arg=chrome.exe\narg=") + kDebuggingPortSwitch + "\narg=about:blank\ncwd=" + folder + "\n");
}

// Our descriptors without close-on-exec (after a run, the link's socket among them) stay ours, and
// a Ctrl+C in our terminal or a kill of our group does not reach the browser.
TEST_F(StartedProgram, GetsOnlyTheStandardDescriptorsAndASessionOfItsOwn) {
  const int file = open("/dev/null", O_RDONLY);
  int pair[2] = {-1, -1};
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ASSERT_GE(file, 0);
  const pid_t pid = RunProgram(VORLANE_RECORD_START, "record", "");
  close(file);
  close(pair[0]);
  close(pair[1]);
  ASSERT_GT(pid, 0);
  const std::string record = Record(pid);
  EXPECT_EQ(record.substr(record.find("fds=")), "fds=0 1 2\nsession=own\n");
}

// A path such as "fb/chrome" names the program below our folder, not below the folder it runs in.
TEST_F(StartedProgram, ARelativePathIsFoundFromOurFolder) {
  std::filesystem::create_directory(folder_.Path("fb"));
  std::filesystem::copy_file(VORLANE_RECORD_START, folder_.Path("fb/chrome"));
  const std::filesystem::path ours = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path("."));
  const pid_t pid = RunProgram("fb/chrome", kBrowserCommandLine, "");
  std::filesystem::current_path(ours);
  ASSERT_GT(pid, 0);
  EXPECT_NE(Record(pid).find("cwd=" + std::filesystem::canonical(folder_.Path("fb")).string() + "\n"),
            std::string::npos);
}

TEST_F(StartedProgram, ShellCharactersReachTheProgramUntouched) {
  const pid_t pid = RunProgram(VORLANE_RECORD_START, "x $(touch /tmp/vorlane-no) ;echo `id` >out", "");
  ASSERT_GT(pid, 0);
  const std::string record = Record(pid);
  EXPECT_EQ(record.substr(0, record.find("cwd=")),
            "arg=x\narg=$(touch\narg=/tmp/vorlane-no)\narg=;echo\narg=`id`\narg=>out\n");
  EXPECT_FALSE(std::filesystem::exists("/tmp/vorlane-no"));
}

TEST_F(StartedProgram, AGivenWorkingFolderWins) {
  const pid_t pid = RunProgram(VORLANE_RECORD_START, "record", folder_.Path("."));
  ASSERT_GT(pid, 0);
  EXPECT_NE(Record(pid).find("cwd=" + std::filesystem::canonical(folder_.Path(".")).string() + "\n"),
            std::string::npos);
}

TEST(RunProgram, AnExitedChildIsReapedSoNoZombieStays) {
  const pid_t pid = RunProgram("/bin/true", "true", "");
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(Eventually([&] { return HasExited(pid); }, kReapWait));
  EXPECT_TRUE(Eventually([&] { return ProcessGone(pid); }, kReapWait)) << "process " << pid << " stays a zombie";
}

TEST(RunProgram, APathThatNamesNoProgramGives0) {
  ProcessInformation information{123, 123};
  EXPECT_EQ(RunProgram("/nowhere/chrome.exe", kBrowserCommandLine, "", &information), 0);
  EXPECT_EQ(information.processId, 0);
  EXPECT_EQ(RunProgram("", kBrowserCommandLine, ""), 0);
  EXPECT_EQ(RunProgram("/etc/hostname", kBrowserCommandLine, ""), 0);  // no program
  EXPECT_EQ(RunProgram("/tmp/", kBrowserCommandLine, ""), 0);          // a folder
}

TEST(TerminateProcessById, EndsAnotherProcess) {
  const pid_t pid = RunProgram("/bin/sleep", "sleep 600", "");
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(HasExited(pid));
  EXPECT_TRUE(TerminateProcessById(pid));
  EXPECT_TRUE(Eventually([&] { return HasExited(pid) && ProcessGone(pid); }, kReapWait));
  EXPECT_FALSE(TerminateProcessById(-1));
}

TEST(TerminateProcessById, WithoutAnIdEndsOurOwnProcessWithStatus0SkippingItsEndRoutines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] { std::_Exit(7); });  // an end routine that would change the status
        TerminateProcessById();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(WaitForProcessWindow, EndsAtOnceForProcess0) {
  Testing::TestApplication();
  EXPECT_EQ(WaitForProcessWindow(0), 0u);
  EXPECT_EQ(WaitForProcessWindow(0, {"title", "class", -1, true}), 0u);
}

TEST(WaitForProcessWindow, EndsOnceTheProcessHasExited) {
  Testing::TestApplication();
  const pid_t pid = RunProgram("/bin/sleep", "sleep 0.3", "");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForProcessWindow(pid), 0u);
  EXPECT_TRUE(HasExited(pid));
}

TEST(WaitForProcessWindow, EndsAfterItsTimeLimit) {
  Testing::TestApplication();
  const pid_t pid = RunProgram("/bin/sleep", "sleep 600", "");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForProcessWindow(pid, {"", "", 200, false}), 0u);
  EXPECT_FALSE(HasExited(pid));
  TerminateProcessById(pid);
}

// What the user sees of a browser path that is no program: nothing at all.
TEST(RunBrowser, APathThatNamesNoProgramReturnsWithNothingLogged) {
  Testing::TestApplication();
  CourseRunState state;
  CreateInOrder(state);
  MainWindow window(state);
  state.browserPath = "/nowhere/chrome.exe";
  window.Controls().runBrowser->click();
  EXPECT_EQ(window.Controls().log->toPlainText(), QString());
  EXPECT_EQ(window.Controls().status->text(), QStringLiteral("please drag the chrome.exe here."));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Trelvo_Chrome_Extension"));
  FreeInOrder(state);
}

}  // namespace
}  // namespace Vorlane
