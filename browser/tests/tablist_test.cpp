#include "browser/TabList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/BrowserPages.h"

namespace Vorlane {
namespace {

using Orvane::Testing::HeadlessChromium;
using Orvane::Testing::ScriptedPeer;
using Testing::Eventually;
using Testing::kBrowserWait;
using Testing::TestSite;

struct ExpectedTab {
  std::string description, id, title, type, url;  // the debugger address shows only in linking
};

void ExpectTab(const PageDom& page, const ExpectedTab& tab) {
  EXPECT_EQ(page.GetDescription(), tab.description) << tab.id;
  EXPECT_EQ(page.GetId(), tab.id);
  EXPECT_EQ(page.GetTitle(), tab.title) << tab.id;
  EXPECT_EQ(page.GetType(), tab.type) << tab.id;
  EXPECT_EQ(page.GetUrl(), tab.url) << tab.id;
}

bool SameTargets(const std::vector<PageDom>& pages, const std::vector<HeadlessChromium::Target>& targets) {
  if (pages.size() != targets.size()) return false;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].GetId() != targets[i].id || pages[i].GetTitle() != targets[i].title) return false;
  }
  return true;
}

TEST(TabList, MakesOnePagePerTargetOfTheBrowserInItsOrder) {
  TestSite site;
  auto& browser = HeadlessChromium::Shared();
  const auto opened = browser.OpenPage(site.Url("child1.html"));
  TabList list;
  list.SetHost(browser.HostPort());
  std::vector<PageDom> pages;
  std::vector<HeadlessChromium::Target> targets;
  int count = 0;
  // Tabs of earlier tests may still be closing and a title may still change: list both ways
  // until they agree.
  ASSERT_TRUE(Eventually(
      [&] {
        count = list.GetTabs(pages);
        targets = browser.ListTargets();
        return SameTargets(pages, targets);
      },
      kBrowserWait));
  EXPECT_EQ(count, static_cast<int>(targets.size()));
  EXPECT_GE(count, 1);
  for (size_t i = 0; i < targets.size(); ++i) {
    ExpectTab(pages[i], {"", targets[i].id, targets[i].title, targets[i].type, targets[i].url});
    // The page works on its own tab through the list's shared link.
    if (targets[i].id == opened.id) {
      EXPECT_EQ(pages[i].Connect(), 1);
    }
  }
  browser.ClosePage(opened.id);
}

TEST(TabList, FillsAllSixFieldsAndBuildsTheAddressOfATargetListedWithoutOne) {
  ScriptedPeer peer;
  peer.SetHttp("/json/list", 200, R"([
    {"description":"first","id":"A","title":"Lesson","type":"page","url":"http://site/a",
     "webSocketDebuggerUrl":"ws://127.0.0.1:1/devtools/page/A","devtoolsFrontendUrl":"/devtools/inspector.html"},
    {"description":"","id":"B","title":"Frame","type":"iframe","url":"http://site/b"},
    {"description":"sw","id":"C","title":"Worker","type":"service_worker","url":"http://site/sw.js",
     "webSocketDebuggerUrl":"ws://elsewhere/devtools/page/C"}])");
  TabList list;
  list.SetHost(peer.HostPort());
  std::vector<PageDom> pages(5);
  ASSERT_EQ(list.GetTabs(pages), 3);
  ASSERT_EQ(pages.size(), 3u);
  ExpectTab(pages[0], {"first", "A", "Lesson", "page", "http://site/a"});
  ExpectTab(pages[1], {"", "B", "Frame", "iframe", "http://site/b"});
  ExpectTab(pages[2], {"sw", "C", "Worker", "service_worker", "http://site/sw.js"});
  // The debugger address shows in the link each page opens: A's goes nowhere, B's is the one
  // the library built on the list's host.
  EXPECT_EQ(pages[0].Connect(), 0);
  EXPECT_EQ(pages[1].Connect(), 1);
  ASSERT_TRUE(peer.WaitForSessions(1));
  EXPECT_EQ(peer.OpenSessions(), 1);
}

TEST(TabList, AnUnreachableBrowserGivesNoPagesAndLeavesTheSharedLinkClosed) {
  TestSite site;
  auto& browser = HeadlessChromium::Shared();
  const auto opened = browser.OpenPage(site.Url("child1.html"));
  TabList list;
  ASSERT_EQ(list.GetAccessor().LinkStart(opened.webSocketDebuggerUrl), 1);
  list.SetHost("127.0.0.1:1");
  std::vector<PageDom> pages(2);
  EXPECT_EQ(list.GetTabs(pages), 0);
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(list.GetAccessor().IsLinked(), 0);
  browser.ClosePage(opened.id);
}

TEST(TabList, CountsNothingBeforeItsHostIsSet) {
  ScriptedPeer peer;
  peer.SetHttp("/json/list", 200, R"([{"id":"A","type":"page"},{"id":"B","type":"other"}])");
  TabList list;
  EXPECT_EQ(list.GetTabCount(), 0);
  EXPECT_TRUE(peer.HttpHits().empty());
  list.SetHost(peer.HostPort());
  EXPECT_EQ(list.GetTabCount(), 2);
}

TEST(TabList, NewTabClearsThePagesEarlierRecordAndFillsItFromTheNewTarget) {
  ScriptedPeer peer;
  peer.SetHttp("/json/list", 200,
               R"([{"description":"old","id":"OLD","title":"Old","type":"page","url":"http://site/old"}])");
  peer.SetHttp(
      "/json/new?http://site/new", 200,
      R"({"description":"","devtoolsFrontendUrl":"","id":"NEW","title":"New","type":"page","url":"http://site/new",)"
      R"("webSocketDebuggerUrl":")" +
          peer.PageUrl("NEW") + R"("})");
  TabList list;
  list.SetHost(peer.HostPort());
  std::vector<PageDom> pages;
  ASSERT_EQ(list.GetTabs(pages), 1);
  PageDom page = pages[0];
  EXPECT_EQ(page.GetDescription(), "old");

  // An empty text from the library leaves a field as it was, so only the clearing empties it.
  ASSERT_EQ(list.NewTab("http://site/new", page), 1);
  ExpectTab(page, {"", "NEW", "New", "page", "http://site/new"});
  EXPECT_EQ(page.Connect(), 1);  // linked to the new target's own address

  EXPECT_EQ(list.NewTab("http://site/refused", page), 0);  // answered 404
  EXPECT_EQ(page.GetId(), "NEW");
}

TEST(TabList, ClosesOnlyWhenTheBrowserSaysTheTargetIsClosing) {
  ScriptedPeer peer;
  peer.SetHttp("/json/list", 200,
               R"([{"description":"","id":"A","title":"","type":"page","url":"http://site/a"},)"
               R"({"description":"","id":"B","title":"","type":"page","url":"http://site/b"}])");
  peer.SetHttp("/json/close/A", 200, "Target is closing", "text/plain");
  peer.SetHttp("/json/close/B", 200, "No such target id: B", "text/plain");
  TabList list;
  list.SetHost(peer.HostPort());
  std::vector<PageDom> pages;
  ASSERT_EQ(list.GetTabs(pages), 2);
  EXPECT_EQ(list.CloseTab(pages[0]), 1);
  EXPECT_EQ(list.CloseTab(pages[1]), 0);
}

TEST(TabList, OpensActivatesAndClosesATabOfTheRealBrowser) {
  TestSite site;
  auto& browser = HeadlessChromium::Shared();
  TabList list;
  list.SetHost(browser.HostPort());
  PageDom page;
  ASSERT_EQ(list.NewTab(site.Url("child1.html"), page), 1);
  EXPECT_FALSE(page.GetId().empty());
  EXPECT_EQ(page.GetType(), "page");
  EXPECT_EQ(list.ActivateTab(page), 1);
  EXPECT_EQ(list.CloseTab(page), 1);
  EXPECT_TRUE(Eventually(
      [&] {
        for (const auto& target : browser.ListTargets()) {
          if (target.id == page.GetId()) return false;
        }
        return true;
      },
      kBrowserWait));
}

}  // namespace
}  // namespace Vorlane
