// The browser window wait on a Wayland desktop, under a headless Weston with Xwayland: a process
// that connects to the compositor ends the wait, as a browser with a native Wayland window does;
// one that connects elsewhere or nowhere leaves it waiting until the process ends.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QPushButton>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "app/ProgramValues.h"
#include "app/system/BrowserProcess.h"
#include "app/system/CompositorClients.h"
#include "app/window/MainWindow.h"
#include "support/Port8888.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/Xvfb.h"
#include "x11/ChromeLauncher.h"
#include "x11/Weston.h"

namespace Vorlane {
namespace {

using Testing::TempFolder;

std::string Executable(const TempFolder& folder, const char* name, const std::string& text) {
  folder.Write(name, text);
  std::filesystem::permissions(folder.Path(name), std::filesystem::perms::owner_all);
  return folder.Path(name);
}

// Connects to the unix socket its first argument names (none: nowhere), then sleeps for its
// second argument's seconds and exits.
std::string Client(const TempFolder& folder) {
  return Executable(folder, "client",
                    "#!/usr/bin/python3\n"
                    "import socket, sys, time\n"
                    "if sys.argv[1]:\n"
                    "    s = socket.socket(socket.AF_UNIX)\n"
                    "    s.connect(sys.argv[1])\n"
                    "time.sleep(float(sys.argv[2]))\n");
}

// A launcher that runs the client below it instead of becoming it.
std::string Launcher(const TempFolder& folder) {
  return Executable(folder, "launcher", "#!/bin/sh\n'" + Client(folder) + "' \"$1\" \"$2\"\nexit 0\n");
}

class WaylandWait : public ::testing::Test {
 protected:
  WaylandWait() {
    // Qt stays on the shared Xvfb, which outlives this Weston.
    Testing::SharedXvfb();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Testing::TestApplication();
    weston_ = std::make_unique<Testing::Weston>();
  }
  ~WaylandWait() override { weston_.reset(); }

  // A socket of our own that nobody takes for a compositor.
  std::string Elsewhere() {
    const std::string path = folder_.Path("elsewhere");
    elsewhere_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(elsewhere_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(elsewhere_, 4), 0);
    return path;
  }

  TempFolder folder_;
  std::unique_ptr<Testing::Weston> weston_;
  int elsewhere_ = -1;
};

TEST_F(WaylandWait, TheCompositorsSocketIsFoundFromTheSession) {
  EXPECT_EQ(SessionCompositorSocket(), weston_->SocketPath());
  EXPECT_EQ(CompositorSocketPath("/run/some/socket"), "/run/some/socket");
  setenv("WAYLAND_DISPLAY", "", 1);
  EXPECT_EQ(SessionCompositorSocket(), "");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(SessionCompositorSocket(), "");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(CompositorSocketPath("wayland-0"), "");
}

TEST_F(WaylandWait, EndsOnceTheProcessOrOneBelowItConnectsToTheCompositor) {
  const struct {
    const char* what;
    std::string (*program)(const TempFolder&);
  } cases[] = {
      {"the process itself", Client},
      {"a process below it", Launcher},
  };
  for (const auto& c : cases) {
    // Should the wait miss the connection, it ends only with the process, 20 s on.
    const pid_t pid = RunProgram(c.program(folder_), "program \"" + weston_->SocketPath() + "\" 20", "");
    ASSERT_GT(pid, 0) << c.what;
    EXPECT_EQ(WaitForProcessWindow(pid), 0u) << c.what;
    EXPECT_FALSE(HasExited(pid)) << c.what << ": the wait ran until the process ended";
    EXPECT_TRUE(ConnectedToSocket(pid, weston_->SocketPath())) << c.what;
    kill(-pid, SIGKILL);  // its session's group, the process below it included
  }
}

TEST_F(WaylandWait, RunsUntilTheProcessEndsWhenItConnectsElsewhereOrNowhere) {
  const struct {
    const char* what;
    std::string socket;
  } cases[] = {
      {"connected elsewhere", Elsewhere()},
      {"connected nowhere", ""},
  };
  for (const auto& c : cases) {
    const pid_t pid = RunProgram(Launcher(folder_), "launcher \"" + c.socket + "\" 1.5", "");
    ASSERT_GT(pid, 0) << c.what;
    EXPECT_EQ(WaitForProcessWindow(pid), 0u) << c.what;
    EXPECT_TRUE(HasExited(pid)) << c.what << ": the wait ended while the process ran";
  }
  close(elsewhere_);
}

// Debian's Chromium on a Wayland session opens a native Wayland window, which no X11 search sees.
// Should the handler miss it, a guard ends the browser after a minute so that the click returns,
// and says so.
TEST_F(WaylandWait, RunChromeReturnsWhileABrowserWithANativeWaylandWindowRuns) {
  Testing::RequirePort8888Free();
  CourseRunState state;
  CreateInOrder(state);
  MainWindow window(state);
  window.OnShortcutDropped(Testing::WriteLauncher(folder_, "--ozone-platform=wayland"));
  std::mutex mutex;
  std::condition_variable clicked;
  bool returned = false;    // guarded by mutex
  bool guardEnded = false;  // guarded by mutex
  std::thread guard([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!clicked.wait_for(lock, std::chrono::minutes(1), [&] { return returned; })) {
      guardEnded = true;
      kill(Testing::LauncherPid(folder_), SIGKILL);
    }
  });

  window.Controls().runBrowser->click();

  {
    std::lock_guard<std::mutex> lock(mutex);
    returned = true;
  }
  clicked.notify_one();
  guard.join();
  const pid_t browser = Testing::LauncherPid(folder_);
  ASSERT_GT(browser, 0);
  EXPECT_FALSE(guardEnded) << "the handler waited until the browser ended";
  EXPECT_FALSE(HasExited(browser));
  EXPECT_TRUE(ConnectedToSocket(browser, weston_->SocketPath()));
  EXPECT_TRUE(Testing::WaitForDevTools(std::chrono::seconds(60))) << "nothing answers on 8888";
  Testing::EndBrowser(browser);
  FreeInOrder(state);
}

}  // namespace
}  // namespace Vorlane
