// The C99 client against the real browser, in a process of its own: under valgrind's leak
// check in a plain build, under LeakSanitizer (built into it) in a sanitizer build.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "link/exports/tests/ExportTestKit.h"
#include "tests/support/HeadlessChromium.h"

extern char** environ;

using namespace Orvane::Testing;

namespace {

constexpr auto kRunLimit = std::chrono::minutes(4);

struct Outcome {
  int status = -1;  // the exit code, or -1 when the client did not exit by itself
  std::string output;
};

std::vector<std::string> ClientCommand(const std::string& hostPort, const std::string& url) {
  std::vector<std::string> argv;
#if defined(BROV_VALGRIND) && !defined(BROV_SANITIZED)
  argv = {BROV_VALGRIND,
          "-q",
          "--leak-check=full",
          "--show-leak-kinds=definite,indirect",
          "--errors-for-leak-kinds=definite,indirect",
          "--error-exitcode=97"};
#endif
  for (const char* arg : {BROV_C_CLIENT, BROV_LIBRARY}) argv.emplace_back(arg);
  argv.push_back(hostPort);
  argv.push_back(url);
  return argv;
}

// Runs argv with its standard output read into the outcome; killed after kRunLimit.
Outcome RunProgram(const std::vector<std::string>& argv) {
  Outcome outcome;
  int out[2];
  if (pipe(out) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return outcome;
  }
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    outcome.output.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace

TEST(CClient, WalksARealPageAndLeaksNothing) {
  ScriptedPeer site;
  site.SetHttp("/main.html", 200,
               "<!doctype html><title>main</title><script>document.cookie = 'flavour=oat; path=/';</script>"
               "<iframe name=\"kid\" src=\"/child.html\"></iframe>",
               "text/html");
  site.SetHttp("/child.html", 200, "<!doctype html><title>child</title><p>child</p>", "text/html");
  const std::string url = "http://" + site.HostPort() + "/main.html";
  auto& browser = HeadlessChromium::Shared();
  const auto page = browser.OpenPage(url);

  const Outcome outcome = RunProgram(ClientCommand(browser.HostPort(), url));
  browser.ClosePage(page.id);

  EXPECT_EQ(outcome.status, 0) << outcome.output;
  for (const std::string& line :
       {"main_url=" + url, std::string("main_context=1"), std::string("children=1"), std::string("child_name=kid"),
        std::string("eval_type=string"), std::string("eval_text=child 42"), std::string("eval_exception=0"),
        std::string("screenshot_png=1"), std::string("cookie_name=flavour"), std::string("cookie_value=oat"),
        std::string("linked_after_close=0"), std::string("done=1")}) {
    EXPECT_NE(outcome.output.find(line + "\n"), std::string::npos) << line << "\n" << outcome.output;
  }
}
