// The page link against a real headless Chromium: opening, frames in post-order with their
// execution contexts, the loading flag, and many callers on one link.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "link/tests/LinkTestKit.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ScriptedPeer.h"

using namespace Orvane;
using namespace Orvane::Testing;
using web::json::value;

namespace {

// A page with two levels of same-origin frames: top holds a (which holds a1) and b.
void ServeNestedPages(ScriptedPeer& site) {
  site.SetHttp(
      "/top.html", 200,
      R"(<html><body>top<iframe name="a" src="/a.html"></iframe><iframe name="b" src="/b.html"></iframe></body></html>)",
      "text/html");
  site.SetHttp("/a.html", 200, R"(<html><body>a<iframe name="a1" src="/a1.html"></iframe></body></html>)", "text/html");
  site.SetHttp("/a1.html", 200, "<html><body>a1</body></html>", "text/html");
  site.SetHttp("/b.html", 200, "<html><body>b</body></html>", "text/html");
}

struct ChromiumLink {
  HeadlessChromium& browser = HeadlessChromium::Shared();
  HeadlessChromium::Target page = browser.OpenPage("about:blank");
  BrovLink* link = NewLink(page.webSocketDebuggerUrl);
  int connected = link->Connect();
  ~ChromiumLink() {
    link->Disconnect();
    link->Release();
    browser.ClosePage(page.id);
  }
};

std::string FileOf(const std::u16string& url) { return ToWire(url.substr(url.rfind(u'/') + 1)); }

int Navigate(BrovLink& link, const std::string& url) {
  value params = value::object();
  params["url"] = value::string(url);
  return Send(link, u"Page.navigate", &params);
}

}  // namespace

TEST(LinkOnChromium, TheFirstCommandAfterOpeningCarriesIdFive) {
  ChromiumLink c;
  ASSERT_EQ(c.connected, 1);
  value reply;
  ASSERT_EQ(Send(*c.link, u"Runtime.evaluate", nullptr, &reply), 1);  // an error reply is still a reply
  EXPECT_EQ(reply.at("id").as_integer(), 5);
  EXPECT_EQ(ToWire(c.link->MainFrame()->url), "about:blank");
  EXPECT_FALSE(c.link->MainFrame()->id.empty());
}

TEST(LinkOnChromium, NestedFramesComeInPostOrderEachWithItsContextAndTheLoadingFlagFollows) {
  ScriptedPeer site;
  ServeNestedPages(site);
  ChromiumLink c;
  ASSERT_EQ(c.connected, 1);
  EXPECT_EQ(c.link->IsLoading(), 0);

  ASSERT_EQ(Navigate(*c.link, "http://" + site.HostPort() + "/top.html"), 1);
  EXPECT_TRUE(Eventually([&] { return c.link->IsLoading() == 1; }) || c.link->ChildFrameCount() == 3);
  ASSERT_TRUE(Eventually([&] { return c.link->IsLoading() == 0 && c.link->ChildFrameCount() == 3; }));

  std::vector<std::string> files;
  for (int i = 0; i < c.link->ChildFrameCount(); ++i) files.push_back(FileOf(c.link->ChildFrame(i)->url));
  EXPECT_EQ(files, (std::vector<std::string>{"a1.html", "a.html", "b.html"}));
  EXPECT_EQ(ToWire(c.link->ChildFrame(0)->name), "a1");
  EXPECT_EQ(c.link->ChildFrame(0)->parentId, c.link->ChildFrame(1)->id);
  EXPECT_EQ(c.link->ChildFrame(1)->parentId, c.link->MainFrame()->id);

  const chrome_struct_frame* main = c.link->MainFrame();
  EXPECT_EQ(FileOf(main->url), "top.html");
  EXPECT_FALSE(main->loaderId.empty());
  EXPECT_EQ(ToWire(main->mimeType), "text/html");

  auto everyFrameHasAContext = [&] {
    std::set<std::u16string> framesWithContext;
    for (int i = 0; i < c.link->ExecutionContextCount(); ++i)
      framesWithContext.insert(c.link->ExecutionContext(i)->frameId);
    if (!framesWithContext.count(c.link->MainFrame()->id)) return false;
    for (int i = 0; i < c.link->ChildFrameCount(); ++i)
      if (!framesWithContext.count(c.link->ChildFrame(i)->id)) return false;
    return true;
  };
  EXPECT_TRUE(Eventually(everyFrameHasAContext));
}

TEST(LinkOnChromium, ManyCallersEachGetTheirOwnReply) {
  ChromiumLink c;
  ASSERT_EQ(c.connected, 1);
  constexpr int kThreads = 8, kCommands = 200;
  std::atomic<int> mismatches{0}, failures{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&, t] {
      for (int i = 0; i < kCommands; ++i) {
        const std::string token = "caller" + std::to_string(t) + "-" + std::to_string(i);
        value params = value::object();
        params["expression"] = value::string("'" + token + "'");
        params["returnByValue"] = value::boolean(true);
        value reply;
        if (Send(*c.link, u"Runtime.evaluate", &params, &reply) != 1) {
          ++failures;
          continue;
        }
        if (reply.at("result").at("result").at("value").as_string() != token) ++mismatches;
      }
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(mismatches.load(), 0);
}
