// The accessor against a real headless Chromium through the real libBrovLink.so, bound by name
// from beside this test binary. Pages are served from loopback by a scripted peer's HTTP side.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "browser/PageAccessor.h"
#include "tests/support/Eventually.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ScriptedPeer.h"

namespace Vorlane {
namespace {

using Orvane::Testing::Eventually;
using Orvane::Testing::HeadlessChromium;
using Orvane::Testing::ScriptedPeer;

// Resident memory of this process, in kilobytes.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

constexpr const char* kFramesPage =
    "<!doctype html><title>top</title><body>top page"
    "<iframe name=\"left\" srcdoc=\"<p>left child</p>\"></iframe>"
    "<iframe name=\"right\" srcdoc=\"<p>right child</p>\"></iframe></body>";

constexpr const char* kInputPage =
    "<!doctype html><title>input</title><body style=\"margin:0;height:2000px\">"
    "<script>window.keys = ''; window.clicks = '';"
    "addEventListener('keydown', e => keys += e.keyCode + ' ');"
    "addEventListener('mousedown', e => clicks += e.clientX + ',' + e.clientY + ' ');</script></body>";

class PageAccessorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    peer_.emplace();
    peer_->SetHttp("/frames", 200, kFramesPage, "text/html");
    peer_->SetHttp("/input", 200, kInputPage, "text/html");
    peer_->SetHttp("/plain", 200, "<!doctype html><title>plain</title>", "text/html");
  }
  static void TearDownTestSuite() { peer_.reset(); }
  void TearDown() override {
    accessor_.Close();
    for (const std::string& id : opened_) browser_.ClosePage(id);
  }

  std::string PageAddress(const std::string& path) { return "http://" + peer_->HostPort() + path; }

  // Opens path in a new tab and gives its WebSocket debugger address.
  std::string OpenTab(const std::string& path) {
    HeadlessChromium::Target target = browser_.OpenPage(PageAddress(path));
    opened_.push_back(target.id);
    return target.webSocketDebuggerUrl;
  }

  // Opens path, links to it and waits for the main frame's execution context.
  void LinkTo(const std::string& path) {
    ASSERT_EQ(accessor_.LinkStart(OpenTab(path)), 1);
    ASSERT_TRUE(Eventually([&] { return ShowsPage(path); })) << "no execution context for the main frame";
  }

  // The tab's own document has committed and has its context; until then a new tab holds
  // about:blank, with a context of its own, for as long as a loaded machine takes.
  bool ShowsPage(const std::string& path) {
    FrameRecord main;
    accessor_.GetMainFrame(main);
    return main.url == PageAddress(path) && MainContext() > 0;
  }

  int MainContext() {
    FrameRecord main;
    accessor_.GetMainFrame(main);
    return accessor_.GetExecutionContextId(main.id);
  }

  EvalRecord Evaluate(const std::string& expression) {
    EvalRecord record;
    EXPECT_EQ(accessor_.Evaluate(expression, MainContext(), record), 1) << expression;
    return record;
  }

  static std::optional<ScriptedPeer> peer_;  // serves the pages, for the whole suite
  HeadlessChromium& browser_ = HeadlessChromium::Shared();
  PageAccessor accessor_;
  std::vector<std::string> opened_;
};
std::optional<ScriptedPeer> PageAccessorTest::peer_;

TEST_F(PageAccessorTest, LinksAndReLinksToAnotherTab) {
  std::string first = OpenTab("/plain");
  std::string second = OpenTab("/frames");
  EXPECT_EQ(accessor_.IsLinked(), 0);
  ASSERT_EQ(accessor_.LinkStart(first), 1);
  EXPECT_EQ(accessor_.IsLinked(), 1);
  ASSERT_TRUE(Eventually([&] { return ShowsPage("/plain"); }));
  EXPECT_EQ(Evaluate("document.title").textValue, "plain");

  ASSERT_EQ(accessor_.LinkStart(second), 1);
  EXPECT_EQ(accessor_.IsLinked(), 1);
  ASSERT_TRUE(Eventually([&] { return ShowsPage("/frames"); }));
  EXPECT_EQ(Evaluate("document.title").textValue, "top");

  accessor_.Close();
  EXPECT_EQ(accessor_.IsLinked(), 0);
  EXPECT_EQ(accessor_.LinkStart(second), 1) << "after a close the same address links anew";
}

TEST_F(PageAccessorTest, FramesAndTheirContexts) {
  LinkTo("/frames");
  // The tab can fire its load event after the link opened; that empties the child list until the
  // library's refresh fills it again, so both children are read in one go, and again until whole.
  std::vector<FrameRecord> children;
  ASSERT_TRUE(Eventually([&] {
    accessor_.UpdateFrame();
    children.assign(2, FrameRecord{});
    for (int i = 0; i < 2; ++i) accessor_.GetChildFrame(i, children[i]);
    return accessor_.GetChildFrameCount() == 2 && !children[0].id.empty() && !children[1].id.empty();
  }));

  FrameRecord main;
  EXPECT_EQ(accessor_.GetMainFrame(main), 1);
  EXPECT_FALSE(main.id.empty());
  EXPECT_EQ(main.url, PageAddress("/frames"));
  EXPECT_EQ(main.mimeType, "text/html");
  EXPECT_EQ(main.parentId, "");
  EXPECT_EQ(main.contextId, -1) << "the caller fills the context";

  const char* names[] = {"left", "right"};
  for (int i = 0; i < 2; ++i) {
    const FrameRecord& child = children[i];
    EXPECT_EQ(child.name, names[i]);
    EXPECT_EQ(child.parentId, main.id);
    EXPECT_NE(child.id, main.id);
    int context = 0;
    ASSERT_TRUE(Eventually([&] { return (context = accessor_.GetExecutionContextId(child.id)) > 0; }));
    EvalRecord text;
    EXPECT_EQ(accessor_.Evaluate("document.body.innerText", context, text), 1);
    EXPECT_EQ(text.textValue, std::string(names[i]) + " child");
  }

  FrameRecord outside;
  outside.id = "stale";
  EXPECT_EQ(accessor_.GetChildFrame(2, outside), 1);
  EXPECT_EQ(outside.id, "") << "an index past the child frames leaves the record empty";
  EXPECT_EQ(accessor_.GetExecutionContextId("no such frame"), -1);
}

TEST_F(PageAccessorTest, EvaluationResultsAreCopiedOut) {
  LinkTo("/plain");
  struct Case {
    const char* expression;
    const char* type;
    int numberValue;
    int exception;
  };
  const Case cases[] = {
      {"2.9", "number", 2, 0},
      {"-2.9", "number", -2, 0},
      {"4294967298.5", "number", 2, 0},  // the low 32 bits of 4294967298
      {"(() => { throw new Error('boom'); })()", "object", 0, 1},
      {"undefined", "undefined", 0, 0},
  };
  for (const Case& c : cases) {
    EvalRecord record = Evaluate(c.expression);
    EXPECT_EQ(record.type, c.type) << c.expression;
    EXPECT_EQ(record.numberValue, c.numberValue) << c.expression;
    EXPECT_EQ(record.exception, c.exception) << c.expression;
  }
  EXPECT_EQ(Evaluate("(() => { throw new Error('boom'); })()").className, "Error");

  // Exactly the bytes the library gives, a zero byte included.
  EXPECT_EQ(Evaluate("'a\\u0000b'").textValue, std::string("a\0b", 3));

  // An empty text from the library leaves the field as it was.
  EvalRecord kept;
  kept.textValue = "earlier";
  EXPECT_EQ(accessor_.Evaluate("''", MainContext(), kept), 1);
  EXPECT_EQ(kept.type, "string");
  EXPECT_EQ(kept.textValue, "earlier");
}

TEST_F(PageAccessorTest, CookiesForOneUrlAndForAll) {
  LinkTo("/plain");
  std::string url = PageAddress("/plain");
  ASSERT_EQ(accessor_.SetCookie(url, "flavour", "oat", "", "/", 1), 1);
  ASSERT_EQ(accessor_.SetCookie("http://other.test/", "elsewhere", "1", "", "/", 0), 1);

  std::vector<CookieRecord> cookies;
  ASSERT_EQ(accessor_.GetCookies(url, cookies), 1);
  EXPECT_EQ(cookies[0].name, "flavour");
  EXPECT_EQ(cookies[0].value, "oat");
  EXPECT_EQ(cookies[0].domain, "127.0.0.1");
  EXPECT_EQ(cookies[0].path, "/");
  EXPECT_EQ(cookies[0].httpOnly, 1);

  std::vector<CookieRecord> all;
  EXPECT_GE(accessor_.GetCookies("", all), 2);
  bool elsewhere = false;
  for (const CookieRecord& cookie : all) elsewhere |= cookie.name == "elsewhere";
  EXPECT_TRUE(elsewhere) << "an empty url reads every cookie of the browser";

  EXPECT_EQ(accessor_.DeleteCookie(url, "flavour"), 1);
  std::vector<CookieRecord> left;
  accessor_.GetCookies(url, left);
  for (const CookieRecord& cookie : left) EXPECT_NE(cookie.name, "flavour");
  EXPECT_EQ(accessor_.ClearBrowserCookies(), 1);
  std::vector<CookieRecord> after(1);
  after[0].name = "kept";
  EXPECT_EQ(accessor_.GetCookies(url, after), 0);
  EXPECT_EQ(after[0].name, "kept") << "no cookies leave the array as it was";
}

TEST_F(PageAccessorTest, OverridesShowInThePage) {
  LinkTo("/plain");
  ASSERT_EQ(accessor_.SetUserAgentOverride("VorlaneTest/1.0"), 1);
  EXPECT_EQ(Evaluate("navigator.userAgent").textValue, "VorlaneTest/1.0");
  ASSERT_EQ(accessor_.SetDeviceMetricsOverride(320, 480, 2, 0, 1, 320, 480, 0, 0, 0, "portraitPrimary", 0), 1);
  EXPECT_EQ(Evaluate("innerWidth").numberValue, 320);
  EXPECT_EQ(Evaluate("devicePixelRatio").numberValue, 2);
  EXPECT_EQ(Evaluate("screen.height").numberValue, 480);
}

TEST_F(PageAccessorTest, KeyAndMouseEventsReachThePage) {
  LinkTo("/input");
  EXPECT_EQ(accessor_.DispatchKeyEvent("rawKeyDown", 0, 65, 0, 0), 1);
  EXPECT_EQ(accessor_.DispatchKeyEvent("keyUp", 0, 65, 0, 0), 1);
  EXPECT_EQ(accessor_.DispatchMouseEvent("mousePressed", 30, 40, 0, "left", 1, 0, 0), 1);
  EXPECT_EQ(accessor_.DispatchMouseEvent("mouseReleased", 30, 40, 0, "left", 1, 0, 0), 1);
  EXPECT_EQ(Evaluate("keys").textValue, "65 ");
  EXPECT_EQ(Evaluate("clicks").textValue, "30,40 ");

  EXPECT_EQ(accessor_.DispatchMouseDeltaEvent("mouseWheel", 10, 10, "none", 0, 300.7, 0, 0), 1);
  EXPECT_TRUE(Eventually([&] { return Evaluate("scrollY").numberValue == 300; }));
}

TEST_F(PageAccessorTest, ScreenshotComesBackAsBase64) {
  LinkTo("/plain");
  std::string png = accessor_.CaptureScreenshot("png", 0, 1);
  EXPECT_EQ(png.substr(0, 8), "iVBORw0K");  // the PNG signature, in base64
}

TEST_F(PageAccessorTest, TwoThreadsOnOneAccessorGetTheirOwnResults) {
  LinkTo("/plain");
  int context = MainContext();
  auto evaluateMany = [&](const std::string& tag, std::vector<std::string>& seen) {
    for (int i = 0; i < 40; ++i) {
      EvalRecord record;
      accessor_.Evaluate("'" + tag + std::to_string(i) + "'", context, record);
      seen.push_back(record.textValue);
    }
  };
  std::vector<std::string> seenA, seenB;
  std::thread a(evaluateMany, "a", std::ref(seenA));
  std::thread b(evaluateMany, "b", std::ref(seenB));
  a.join();
  b.join();
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(seenA[i], "a" + std::to_string(i));
    EXPECT_EQ(seenB[i], "b" + std::to_string(i));
  }
}

// Each closed link goes back to the library: many cycles leave no dead links behind. The growth
// is recorded and judged loosely, since allocators keep some of what they were given.
TEST_F(PageAccessorTest, LinkEvaluateCloseCyclesKeepMemoryFlat) {
  std::string page = OpenTab("/plain");
  auto cycle = [&] {
    ASSERT_EQ(accessor_.LinkStart(page), 1);
    ASSERT_TRUE(Eventually([&] { return MainContext() > 0; }));
    EXPECT_EQ(Evaluate("1 + 1").numberValue, 2);
    accessor_.Close();
  };
  for (int i = 0; i < 20; ++i) cycle();
  long before = ResidentKilobytes();
  for (int i = 0; i < 200 && !HasFatalFailure(); ++i) cycle();
  long growth = ResidentKilobytes() - before;
  RecordProperty("resident_growth_kb_over_200_cycles", std::to_string(growth));
  std::printf("resident memory grew by %ld kB over 200 link, evaluate, close cycles\n", growth);
#ifndef __SANITIZE_ADDRESS__  // its quarantine holds on to freed memory; LeakSanitizer judges there
  // About 48 kB stay behind per link that is closed but never given back.
  EXPECT_LT(growth, 4 * 1024);
#endif
}

}  // namespace
}  // namespace Vorlane
