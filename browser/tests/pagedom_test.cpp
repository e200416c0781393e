#include "browser/PageDom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/ElementScripts.h"
#include "browser/TabList.h"
#include "tests/support/BrowserPages.h"

namespace Vorlane {
namespace {

using Orvane::Testing::ScriptedPeer;
using Testing::Eventually;
using Testing::kBrowserWait;
using Testing::OpenedPage;
using Testing::TestSite;
using Testing::ThreadLocale;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class PageDomInBrowser : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(opened.ready) << "the test page did not load with its two child frames"; }

  int Main() const { return opened.MainContext(); }
  // The context of the child frame whose document is name.
  int Child(const std::string& name) const {
    for (size_t i = 1; i < opened.frames.size(); ++i) {
      if (EndsWith(opened.frames[i].url, name)) return opened.frames[i].contextId;
    }
    return -1;
  }

  TestSite site;
  OpenedPage opened{site.Url("main.html")};
  PageDom& page = opened.page;
};

TEST_F(PageDomInBrowser, ListsTheMainFrameFirstThenTheChildFramesEachWithItsContext) {
  const std::vector<FrameRecord>& frames = opened.frames;
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].url, site.Url("main.html"));
  EXPECT_TRUE(frames[0].parentId.empty());
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i].parentId, frames[0].id) << i;
  EXPECT_EQ(opened.Read("document.title", frames[0].contextId), "Lesson page");
  // Each context is its own frame's: the document it sees is the one the frame record names.
  EXPECT_EQ(page.GetInnerText(Child("child1.html"), "#where"), "first child");
  EXPECT_EQ(page.GetInnerText(Child("child2.html"), "#where"), "second child");
  const FrameRecord main = page.GetMainFrame();
  EXPECT_EQ(main.id, frames[0].id);
  EXPECT_EQ(main.contextId, frames[0].contextId);
}

TEST_F(PageDomInBrowser, ReadsAndChangesValuesTextsAndAttributesInTheFrameItIsGiven) {
  EXPECT_EQ(page.GetValue(Main(), "#name"), "first");
  EXPECT_EQ(page.GetValue(Child("child1.html"), "#name"), "child value");
  EXPECT_EQ(page.SetValue(Child("child1.html"), "#name", "changed in child"), 1);
  EXPECT_EQ(page.GetValue(Child("child1.html"), "#name"), "changed in child");
  EXPECT_EQ(page.GetValue(Main(), "#name"), "first");

  EXPECT_EQ(page.GetInnerText(Main(), "#intro"), "Intro bold text");
  EXPECT_EQ(page.GetInnerHtml(Main(), "#intro"), "Intro <b>bold</b> text");
  EXPECT_EQ(page.SetInnerHtml(Main(), "#intro", "New <i>html</i>"), 1);
  EXPECT_EQ(page.GetInnerText(Main(), "#intro"), "New html");
  EXPECT_EQ(page.SetInnerText(Main(), "#intro", "<b>plain</b>"), 1);
  EXPECT_EQ(page.GetInnerHtml(Main(), "#intro"), "&lt;b&gt;plain&lt;/b&gt;");

  EXPECT_EQ(page.GetAttribute(Main(), "#intro", "data-step"), "one");
  EXPECT_EQ(page.SetAttribute(Main(), "#intro", "data-step", "two"), 1);
  EXPECT_EQ(page.GetAttribute(Main(), "#intro", "data-step"), "two");
  EXPECT_EQ(page.InvokeMember(Main(), "#intro", "classList.add('marked')"), 1);
  EXPECT_EQ(page.GetAttribute(Main(), "#intro", "class"), "lead marked");
}

TEST_F(PageDomInBrowser, ClicksChecksFocusesAndWorksASelect) {
  EXPECT_EQ(page.Click(Main(), "#counter"), 1);
  EXPECT_EQ(page.Click(Main(), "#counter"), 1);
  EXPECT_EQ(page.GetAttribute(Main(), "#counter", "data-clicks"), "2");

  EXPECT_EQ(page.SetChecked(Main(), "#agree", 2), 1);
  EXPECT_EQ(opened.Read("String(document.querySelector('#agree').checked)", Main()), "true");
  EXPECT_EQ(page.SetChecked(Main(), "#agree", 0), 1);
  EXPECT_EQ(opened.Read("String(document.querySelector('#agree').checked)", Main()), "false");

  EXPECT_EQ(page.Focus(Main(), "#notes"), 1);
  EXPECT_EQ(opened.Read("document.activeElement.id", Main()), "notes");
  EXPECT_EQ(page.Blur(Main(), "#notes"), 1);
  EXPECT_EQ(opened.Read("document.activeElement.tagName", Main()), "BODY");

  EXPECT_EQ(page.GetLength(Main(), "#colour"), 3);
  EXPECT_EQ(page.GetSelectedIndex(Main(), "#colour"), 1);
  EXPECT_EQ(page.SetSelectedIndex(Main(), "#colour", 2), 1);
  EXPECT_EQ(page.GetSelectedIndex(Main(), "#colour"), 2);
  EXPECT_EQ(page.GetOptionText(Main(), "#colour", 0), "red");
  EXPECT_EQ(page.GetOptionText(Main(), "#colour", 2), "blue");
}

TEST_F(PageDomInBrowser, ReadsTablesRowFirstThenCell) {
  EXPECT_EQ(page.GetRowCount(Main(), "#grid"), 3);
  EXPECT_EQ(page.GetCellCount(Main(), "#grid", 0), 2);
  EXPECT_EQ(page.GetCellCount(Main(), "#grid", 2), 6);
  EXPECT_EQ(page.GetCellText(Main(), "#grid", 2, 5), "c5");
  EXPECT_EQ(page.GetCellText(Main(), "#grid", 1, 2), "b2");
  EXPECT_EQ(page.GetCellHtml(Main(), "#grid", 2, 1), "<i>c1</i>");
}

TEST_F(PageDomInBrowser, ScrollsTheWindowOfTheFrame) {
  EXPECT_EQ(page.ScrollTo(Main(), 0, 250), 1);
  EXPECT_EQ(opened.Read("String(window.scrollY)", Main()), "250");
  EXPECT_EQ(page.ScrollBy(Main(), 0, 50), 1);
  EXPECT_EQ(opened.Read("String(window.scrollY)", Main()), "300");
}

TEST_F(PageDomInBrowser, ChangesAFormsActionResetsItAndSubmitsIt) {
  EXPECT_EQ(page.GetAction(Main(), "#quiz"), site.Url("answers"));
  EXPECT_EQ(page.SetAction(Main(), "#quiz", "/elsewhere"), "/elsewhere");
  EXPECT_EQ(page.GetAction(Main(), "#quiz"), site.Url("elsewhere"));

  page.SetValue(Main(), "#name", "typed");
  EXPECT_EQ(page.Reset(Main(), "#quiz"), 1);
  EXPECT_EQ(page.GetValue(Main(), "#name"), "first");

  // Submitting the second child's form navigates that frame alone.
  EXPECT_EQ(page.Submit(Child("child2.html"), "#send"), 1);
  EXPECT_TRUE(Eventually(
      [&] {
        return opened.Read("document.querySelector('#second').contentDocument.querySelector('#where').innerText",
                           Main()) == "sent";
      },
      kBrowserWait));
  EXPECT_EQ(opened.Read("document.title", Main()), "Lesson page");
}

// Texts go into the scripts as string literals, so whatever they hold reaches the page as it is.
TEST_F(PageDomInBrowser, SetsAndReadsBackTextsHoldingQuotesBackslashesAndLineBreaks) {
  ThreadLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Installed());
  const std::string tricky = "it's \"quoted\" back\\slash\nnext line\u2028\u2029 </script><!-- end";
  EXPECT_EQ(page.SetValue(Main(), "#notes", tricky), 1);
  EXPECT_EQ(page.GetValue(Main(), "#notes"), tricky);
  EXPECT_EQ(page.SetAttribute(Main(), "#intro", "data-tricky", tricky), 1);
  EXPECT_EQ(page.GetAttribute(Main(), "#intro", "data-tricky"), tricky);
  EXPECT_EQ(page.GetAttribute(Main(), "[data-name='spot box']", "id"), "spot");
  EXPECT_EQ(page.GetAttribute(Main(), "[data-name=\"spot box\"]", "data-name"), "spot box");
  // A name holding a quote is looked up as a name like any other, not read as code.
  EXPECT_EQ(page.GetAttribute(Main(), "#intro", "data-step'"), page.GetAttribute(Main(), "#intro", "no-such"));
}

TEST_F(PageDomInBrowser, OnAMissingElementFlagsSayTheScriptRanAndTextsGiveWhatTheLibraryReports) {
  EXPECT_EQ(page.Click(Main(), "#missing"), 1);
  EXPECT_EQ(page.SetValue(Main(), "#missing", "x"), 1);

  EvalRecord direct;
  ASSERT_EQ(page.Evaluate(ElementScripts::GetInnerText("#missing"), Main(), direct), 1);
  EXPECT_EQ(direct.exception, 1);
  EXPECT_EQ(page.GetInnerText(Main(), "#missing"), direct.textValue);
  EXPECT_EQ(page.GetLength(Main(), "#missing"), direct.numberValue);
}

TEST_F(PageDomInBrowser, ACopyWorksThroughTheSameSharedAccessor) {
  PageDom copy = page;
  EXPECT_EQ(copy.GetId(), page.GetId());
  EXPECT_EQ(copy.GetTitle(), page.GetTitle());
  EXPECT_EQ(copy.GetValue(Main(), "#name"), "first");
  EXPECT_EQ(opened.list.GetAccessor().IsLinked(), 1);
}

std::string TitleOf(PageDom& page) {
  EvalRecord title;
  page.Evaluate("document.title", page.GetMainFrame().contextId, title);
  return title.textValue;
}

TEST(PageDom, PagesOfOneListRelinkTheSharedAccessorOnEachChangeOfPage) {
  TestSite site;
  TabList list;
  list.SetHost(Orvane::Testing::HeadlessChromium::Shared().HostPort());
  PageDom lesson;
  PageDom child;
  ASSERT_EQ(list.NewTab(site.Url("main.html"), lesson), 1);
  ASSERT_EQ(list.NewTab(site.Url("child1.html"), child), 1);
  EXPECT_TRUE(Eventually([&] { return TitleOf(lesson) == "Lesson page"; }, kBrowserWait));
  EXPECT_TRUE(Eventually([&] { return TitleOf(child) == "First child"; }, kBrowserWait));
  // Each call now goes to the other tab than the one before: the one link follows the page.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(TitleOf(lesson), "Lesson page") << round;
    EXPECT_EQ(TitleOf(child), "First child") << round;
  }
  list.CloseTab(lesson);
  list.CloseTab(child);
}

TEST(PageDom, AnUnboundPageAnswersWithDefaultsAndNeverReachesTheBrowser) {
  PageDom page;
  EXPECT_EQ(page.Connect(), 0);
  EXPECT_EQ(page.IsLoaded(), 1);
  EXPECT_EQ(page.GetFrameCount(), 1);
  std::vector<FrameRecord> frames(4);
  EXPECT_EQ(page.GetFrames(frames), 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].id.empty());
  EXPECT_EQ(frames[0].contextId, 0);
  const FrameRecord main = page.GetMainFrame();
  EXPECT_TRUE(main.id.empty());
  EXPECT_EQ(main.contextId, 0);
  EvalRecord result;
  result.textValue = "stale";
  EXPECT_EQ(page.Evaluate("1+1", 1, result), 0);
  EXPECT_TRUE(result.textValue.empty());
  EXPECT_EQ(page.Navigate("about:blank", ""), 0);
  EXPECT_EQ(page.GetValue(1, "#name"), "");
  EXPECT_EQ(page.Click(1, "#name"), 0);
  EXPECT_EQ(page.GetPageSource(), "");
  EXPECT_EQ(page.ClearBrowserCookies(), 0);
}

// A page on a scripted peer, so that a test can see every command that reaches it.
class PageDomOnPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    peer.SetHttp("/json/list", 200,
                 R"([{"description":"","id":"page1","title":"Peer","type":"page","url":"http://peer/",)"
                 R"("webSocketDebuggerUrl":")" +
                     peer.PageUrl("page1") + R"("}])");
    list.SetHost(peer.HostPort());
    ASSERT_EQ(list.GetTabs(pages), 1);
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& command : peer.Received()) methods.push_back(command.at("method").as_string());
    return methods;
  }
  size_t Count(const std::string& method) const {
    size_t count = 0;
    for (const std::string& m : Methods()) count += m == method ? 1 : 0;
    return count;
  }

  ScriptedPeer peer;
  TabList list;
  std::vector<PageDom> pages;
};

TEST_F(PageDomOnPeer, NothingIsEvaluatedWithContextMinusOneOrAnEmptySelector) {
  PageDom& page = pages[0];
  ASSERT_EQ(page.Connect(), 1);
  EvalRecord result;
  EXPECT_EQ(page.Evaluate("1", -1, result), 0);
  EXPECT_EQ(page.Evaluate("", 3, result), 0);
  EXPECT_EQ(page.GetInnerText(-1, "#intro"), "");
  EXPECT_EQ(page.GetValue(3, ""), "");
  EXPECT_EQ(page.Click(-1, "#counter"), 0);
  EXPECT_EQ(page.SetChecked(3, "", 1), 0);
  EXPECT_EQ(page.GetLength(-1, "#colour"), 0);
  EXPECT_EQ(page.SetAction(-1, "#quiz", "/x"), "");
  EXPECT_EQ(page.ScrollTo(-1, 0, 10), 0);
  EXPECT_EQ(page.GetScrollPosition(-1), 0);
  EXPECT_EQ(page.GetElementViewPosition(-1, "#spot").x, -1);
  // One evaluation that may run, sent after all of the above: the only one the peer sees.
  page.Click(3, "#counter");
  ASSERT_TRUE(peer.WaitForMethod("Runtime.evaluate"));
  EXPECT_EQ(Count("Runtime.evaluate"), 1u);
}

TEST_F(PageDomOnPeer, AFailedLinkGivesTheDefaultsOfAnUnboundPage) {
  PageDom page;
  page.Bind(list.GetAccessor(), peer.HostPort()).webSocketDebuggerUrl = "ws://127.0.0.1:1/devtools/page/none";
  EXPECT_EQ(page.Connect(), 0);
  EXPECT_EQ(page.IsLoaded(), 1);
  EXPECT_EQ(page.GetFrameCount(), 1);
  EXPECT_EQ(page.GetMainFrame().contextId, 0);
  EXPECT_EQ(page.Click(3, "#counter"), 0);
  EXPECT_EQ(list.GetAccessor().IsLinked(), 0);
}

}  // namespace
}  // namespace Vorlane
