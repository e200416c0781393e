// The command exchange against real headless Chromium: a lone surrogate in a page's string, many callers
// on one link, and a browser that is killed while commands wait.
#include <cpprest/http_client.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "link/tests/LinkTestKit.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ProcessGroup.h"

using namespace Orvane;
using namespace Orvane::Testing;
using web::json::value;

namespace {

// The page's first execution context, once the browser has announced it; 0 if it never does.
int MainContext(BrovLink& link) {
  if (!Eventually([&] { return link.ExecutionContextCount() > 0; })) return 0;
  return link.ExecutionContext(0)->contextId;
}

int EvaluateText(BrovLink& link, const char16_t* expression, std::u16string& text, int awaitPromise = 0) {
  chrome_struct_eval_result result;
  const int ok = link.Evaluate(expression, u"", 0, 0, MainContext(link), 1, 0, 0, awaitPromise, &result);
  text = result.textValue;
  return ok;
}

// A Chromium of this test's own, to be killed; the shared one must live on for the other tests.
class KillableChromium {
 public:
  KillableChromium() {
    char pattern[] = "/tmp/brov-killable-XXXXXX";
    profile_ = mkdtemp(pattern) ? pattern : "";
    std::vector<std::string> argv = {"/usr/bin/chromium",           "--headless",    "--remote-debugging-port=0",
                                     "--user-data-dir=" + profile_, "--disable-gpu", "--no-first-run"};
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back("about:blank");
    process_ = std::make_unique<ProcessGroup>(argv, profile_ + "/chromium.log");
  }
  ~KillableChromium() {
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
  }
  // The first page's WebSocket URL, once the browser has written its port; empty if it never does.
  std::string PageUrl() {
    int port = 0;
    EXPECT_TRUE(Eventually(
        [&] {
          std::ifstream file(profile_ + "/DevToolsActivePort");
          return static_cast<bool>(file >> port);
        },
        std::chrono::seconds(30)));
    web::http::client::http_client http("http://127.0.0.1:" + std::to_string(port));
    const value targets = value::parse(http.request("GET", "/json/list").get().extract_utf8string(true).get());
    for (const value& target : targets.as_array())
      if (target.at("type").as_string() == "page") return target.at("webSocketDebuggerUrl").as_string();
    return "";
  }
  void Kill() { process_->Kill(); }

 private:
  std::string profile_;
  std::unique_ptr<ProcessGroup> process_;
};

// One page of the shared browser with a link open on it, for each test.
class ExchangeOnChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = browser_.OpenPage("about:blank");
    link = NewLink(page_.webSocketDebuggerUrl);
    ASSERT_EQ(link->Connect(), 1);
  }
  void TearDown() override {
    link->Disconnect();
    link->Release();
    browser_.ClosePage(page_.id);
  }
  BrovLink* link = nullptr;

 private:
  HeadlessChromium& browser_ = HeadlessChromium::Shared();
  HeadlessChromium::Target page_;
};

}  // namespace

TEST_F(ExchangeOnChromium, ALoneSurrogateInAPageStringArrivesAsUFFFDAndTheLinkStaysOpen) {
  std::u16string text;
  ASSERT_EQ(EvaluateText(*link, u"'a\\ud800b'", text), 1);
  EXPECT_EQ(text, u"a\uFFFDb");
  EXPECT_EQ(link->IsConnected(), 1);
  ASSERT_EQ(EvaluateText(*link, u"'after'", text), 1);
  EXPECT_EQ(text, u"after");
}

// Each caller's token comes back to that caller: synchronous callers, callers that take the reply's task,
// and both at once, all sending on one link through the one send at a time.
TEST_F(ExchangeOnChromium, ManyThreadsOfAThousandCommandsEachGetTheirOwnReplies) {
  struct Case {
    int threads;
    bool halfTakeTasks;
  };
  const Case cases[] = {{.threads = 8, .halfTakeTasks = false}, {.threads = 32, .halfTakeTasks = true}};
  constexpr int kCommands = 1000;
  const int contextId = MainContext(*link);
  for (const Case& c : cases) {
    std::atomic<int> mismatches{0}, failures{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < c.threads; ++t) {
      callers.emplace_back([&, t] {
        const bool takesTasks = c.halfTakeTasks && t % 2 == 1;
        for (int i = 0; i < kCommands; ++i) {
          const std::u16string token = FromWire("t" + std::to_string(t) + "-" + std::to_string(i));
          std::u16string text;
          if (takesTasks) {
            value params = value::object();
            params["expression"] = value::string(ToWire(u"'" + token + u"'"));
            params["contextId"] = value::number(contextId);
            params["returnByValue"] = value::boolean(true);
            try {
              text = FromWire(BrovLinkProbe::PostCommand(*link, u"Runtime.evaluate", &params)
                                  .get()
                                  .at("result")
                                  .at("result")
                                  .at("value")
                                  .as_string());
            } catch (const std::exception&) {
              ++failures;
              continue;
            }
          } else if (EvaluateText(*link, (u"'" + token + u"'").c_str(), text) != 1) {
            ++failures;
            continue;
          }
          if (text != token) ++mismatches;
        }
      });
    }
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(failures.load(), 0) << c.threads;
    EXPECT_EQ(mismatches.load(), 0) << c.threads;
    EXPECT_EQ(link->IsConnected(), 1) << c.threads;
  }
}

TEST(ExchangeOnItsOwnChromium, AKilledBrowserFailsEveryWaitingCommandAtOnce) {
  KillableChromium browser;
  const std::string url = browser.PageUrl();
  ASSERT_FALSE(url.empty());
  BrovLink* link = NewLink(url);
  ASSERT_EQ(link->Connect(), 1);
  // Promises that never settle: the commands wait until the link ends.
  std::vector<std::future<int>> waiting;
  for (int i = 0; i < 4; ++i)
    waiting.push_back(std::async(std::launch::async, [link] {
      std::u16string text;
      return EvaluateText(*link, u"new Promise(() => {})", text, 1);
    }));
  // And callers that keep sending as the browser dies, so that some are inside their sends then.
  std::vector<std::future<int>> sending;
  for (int i = 0; i < 8; ++i)
    sending.push_back(std::async(std::launch::async, [link] {
      std::u16string text;
      int answered = 0;
      while (EvaluateText(*link, u"1", text) == 1) ++answered;
      return answered;
    }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the commands go out
  browser.Kill();
  for (auto& s : sending) ASSERT_EQ(s.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  for (auto& w : waiting) {
    ASSERT_EQ(w.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(w.get(), 0);
  }
  EXPECT_TRUE(Eventually([&] { return link->IsConnected() == 0; }));
  std::u16string text;
  EXPECT_EQ(EvaluateText(*link, u"1", text), 0);
  link->Release();
}
