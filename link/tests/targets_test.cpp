// The browser's targets over its HTTP endpoints: the real browser for what it answers,
// the scripted peer for statuses, bodies and kinds it will not produce.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/TargetDiscovery.h"
#include "link/tests/runtime_links.h"

namespace {

using namespace CommandTests;
using Orvane::ActivateTab;
using Orvane::CloseTab;
using Orvane::GetTabCount;
using Orvane::GetTabs;
using Orvane::NewTab;
using testing::IsEmpty;

const chrome_struct_tab* FindTab(const chrome_struct_tabs& tabs, const std::u16string& id) {
  for (const chrome_struct_tab& tab : tabs.items)
    if (tab.id == id) return &tab;
  return nullptr;
}

// The listed tab with this id, re-read until check holds for it (or none was found in time).
bool TabEventually(const std::u16string& hostPort, const std::u16string& id,
                   const std::function<bool(const chrome_struct_tab*)>& check) {
  return Eventually([&] {
    chrome_struct_tabs tabs;
    return GetTabs(hostPort.c_str(), tabs) == 1 && check(FindTab(tabs, id));
  });
}

// The seven texts of a record, in their order.
std::vector<std::string> Fields(const chrome_struct_tab& tab) {
  return {Utf8(tab.description), Utf8(tab.devtoolsFrontendUrl), Utf8(tab.id), Utf8(tab.title), Utf8(tab.type),
          Utf8(tab.url),         Utf8(tab.webSocketDebuggerUrl)};
}

std::string Element(const std::string& id, const std::string& extra = "") {
  return R"({"description":"d)" + id + R"(","id":")" + id + R"(","title":"t)" + id +
         R"(","type":"page","url":"http://x/)" + id + "\"" + extra + "}";
}

const std::string kNewTabBody =
    R"({"description":"","devtoolsFrontendUrl":"/front","id":"N1","title":"T","type":"page","url":"http://x/","webSocketDebuggerUrl":"ws://x/devtools/page/N1"})";

class BrowserTargets : public testing::Test {
 protected:
  ScriptedPeer pages;
  std::u16string hostPort = Utf16(HeadlessChromium::Shared().HostPort());
  void SetUp() override { ServeTestPages(pages); }
  std::string Url(const std::string& path) const { return "http://" + pages.HostPort() + path; }
};

TEST_F(BrowserTargets, OpensListsCountsActivatesAndClosesATab) {
  chrome_struct_tab tab;
  ASSERT_EQ(NewTab(hostPort.c_str(), Utf16(Url("/second.html")).c_str(), tab), 1);
  EXPECT_FALSE(tab.id.empty());
  EXPECT_EQ(Utf8(tab.type), "page");
  EXPECT_FALSE(tab.devtoolsFrontendUrl.empty());
  EXPECT_EQ(Utf8(tab.webSocketDebuggerUrl), "ws://" + Utf8(hostPort) + "/devtools/page/" + Utf8(tab.id));

  // The url is opened in the new tab: the listed record shows the page and its title.
  EXPECT_TRUE(TabEventually(hostPort, tab.id, [&](const chrome_struct_tab* listed) {
    return listed && Utf8(listed->url) == Url("/second.html") && Utf8(listed->title) == "second";
  }));
  chrome_struct_tabs tabs;
  ASSERT_EQ(GetTabs(hostPort.c_str(), tabs), 1);
  for (const chrome_struct_tab& listed : tabs.items) EXPECT_THAT(listed.devtoolsFrontendUrl, IsEmpty());
  EXPECT_EQ(GetTabCount(hostPort.c_str()), static_cast<int>(tabs.items.size()));

  EXPECT_EQ(ActivateTab(hostPort.c_str(), tab.id.c_str()), 1);
  EXPECT_EQ(CloseTab(hostPort.c_str(), tab.id.c_str()), 1);
  EXPECT_TRUE(TabEventually(hostPort, tab.id, [](const chrome_struct_tab* listed) { return listed == nullptr; }));
}

TEST_F(BrowserTargets, AnUnknownIdIsNeitherActivatedNorClosed) {
  EXPECT_EQ(ActivateTab(hostPort.c_str(), u"NO-SUCH-TARGET"), 0);
  EXPECT_EQ(CloseTab(hostPort.c_str(), u"NO-SUCH-TARGET"), 0);
}

TEST_F(BrowserTargets, ATabWithoutUrlOpensBlank) {
  for (const char16_t* url : {static_cast<const char16_t*>(nullptr), u""}) {
    chrome_struct_tab tab;
    ASSERT_EQ(NewTab(hostPort.c_str(), url, tab), 1);
    EXPECT_EQ(Utf8(tab.url), "about:blank");
    EXPECT_EQ(CloseTab(hostPort.c_str(), tab.id.c_str()), 1);
  }
}

// This browser still lists the debugger URL of a target that has a client (measured), so the
// built URL is shown against the peer; here the listed one must be the one a link can use.
TEST_F(BrowserTargets, AnAttachedTargetIsListedWithTheUrlOfItsPage) {
  BrowserPage page;
  ASSERT_EQ(page.link->Connect(), 1);
  const std::u16string id = Utf16(page.target.id);
  const std::string built = "ws://" + Utf8(hostPort) + "/devtools/page/" + page.target.id;
  EXPECT_TRUE(TabEventually(hostPort, id, [&](const chrome_struct_tab* listed) {
    return listed && Utf8(listed->webSocketDebuggerUrl) == built;
  }));
}

class PeerTargets : public testing::Test {
 protected:
  ScriptedPeer peer;
  std::u16string hostPort = Utf16(peer.HostPort());
};

TEST_F(PeerTargets, TheListIsReadInOrderAndAMissingDebuggerUrlIsBuilt) {
  peer.SetHttp("/json/list", 200,
               "[" + Element("A", R"(,"webSocketDebuggerUrl":"ws://given/A","devtoolsFrontendUrl":"/f")") + "," +
                   Element("B") + "]");
  chrome_struct_tabs tabs;
  tabs.items.resize(3);  // replaced, not appended to
  ASSERT_EQ(GetTabs(hostPort.c_str(), tabs), 1);
  ASSERT_EQ(tabs.items.size(), 2u);
  // The frontend URL is never read from the list.
  EXPECT_EQ(Fields(tabs.items[0]),
            (std::vector<std::string>{"dA", "", "A", "tA", "page", "http://x/A", "ws://given/A"}));
  EXPECT_EQ(Utf8(tabs.items[1].webSocketDebuggerUrl), "ws://" + peer.HostPort() + "/devtools/page/B");
  EXPECT_EQ(GetTabCount(hostPort.c_str()), 2);
}

TEST_F(PeerTargets, AFailedListKeepsTheTabsReadBeforeTheFailure) {
  struct Case {
    const char* name;
    int status;
    std::string body, contentType;
    size_t kept;  // tabs in the list afterwards
    int count;    // what the count makes of the same reply
  };
  const std::string good = Element("A");
  const Case cases[] = {
      {"status other than 200", 500, "[" + good + "]", "application/json", 0, 0},
      {"not declared as JSON", 200, "[" + good + "]", "text/plain", 0, 0},
      {"not JSON", 200, "[{", "application/json", 0, 0},
      {"not an array", 200, good, "application/json", 0, 0},
      {"element without title", 200, "[" + good + R"(,{"description":"","id":"B","type":"page","url":"u"}])",
       "application/json", 1, 2},
      {"id of another kind", 200, "[" + good + R"(,{"description":"","id":5,"title":"","type":"page","url":"u"}])",
       "application/json", 1, 2},
      {"debugger url of another kind", 200, "[" + Element("B", R"(,"webSocketDebuggerUrl":null)") + "]",
       "application/json", 0, 1},
      {"element not an object", 200, "[" + good + ",7]", "application/json", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer.SetHttp("/json/list", c.status, c.body, c.contentType);
    chrome_struct_tabs tabs;
    tabs.items.resize(2);
    EXPECT_EQ(GetTabs(hostPort.c_str(), tabs), 0);
    EXPECT_EQ(tabs.items.size(), c.kept);
    EXPECT_EQ(GetTabCount(hostPort.c_str()), c.count);
  }
}

TEST_F(PeerTargets, TheCountIsEveryElementWhateverItsType) {
  peer.SetHttp("/json/list", 200, R"([{"type":"page"},{"type":"iframe"},{"type":"service_worker"}])");
  EXPECT_EQ(GetTabCount(hostPort.c_str()), 3);
  EXPECT_EQ(GetTabCount(u"127.0.0.1:1"), 0);  // nobody listens
}

TEST_F(PeerTargets, NewTabPutsTheUrlBehindTheQueryMarkUnchanged) {
  peer.SetHttp("/json/new?http://x/a?b=c&d=%41", 200, kNewTabBody);
  peer.SetHttp("/json/new", 200, kNewTabBody);
  chrome_struct_tab tab;
  ASSERT_EQ(NewTab(hostPort.c_str(), u"http://x/a?b=c&d=%41", tab), 1);
  EXPECT_EQ(Fields(tab),
            (std::vector<std::string>{"", "/front", "N1", "T", "page", "http://x/", "ws://x/devtools/page/N1"}));
  ASSERT_EQ(NewTab(hostPort.c_str(), nullptr, tab), 1);

  const std::vector<ScriptedPeer::HttpHit> hits = peer.HttpHits();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].method, "PUT");
  EXPECT_EQ(hits[0].target, "/json/new?http://x/a?b=c&d=%41");
  EXPECT_EQ(hits[1].method, "PUT");
  EXPECT_EQ(hits[1].target, "/json/new");
}

TEST_F(PeerTargets, NewTabFailuresKeepWhatWasWritten) {
  chrome_struct_tab tab;
  EXPECT_EQ(NewTab(hostPort.c_str(), u"http://x/a b", tab), 0);  // the URI parser rejects the space
  EXPECT_TRUE(peer.HttpHits().empty());

  peer.SetHttp("/json/new?x", 404, kNewTabBody);
  EXPECT_EQ(NewTab(hostPort.c_str(), u"x", tab), 0);
  EXPECT_THAT(tab.id, IsEmpty());

  // Members are written in order straight into the record: those before "type" stay.
  peer.SetHttp("/json/new?y", 200, R"({"description":"D","devtoolsFrontendUrl":"F","id":"I","title":"T","url":"U"})");
  tab.url = u"before";
  EXPECT_EQ(NewTab(hostPort.c_str(), u"y", tab), 0);
  EXPECT_EQ(Fields(tab), (std::vector<std::string>{"D", "F", "I", "T", "", "before", ""}));
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST_F(PeerTargets, TheConfirmationIsTheWholeBodyInAnyLetterCase) {
  struct Endpoint {
    int (*call)(const char16_t*, const char16_t*);
    const char* path;
    std::string text;
  };
  const Endpoint endpoints[] = {{CloseTab, "/json/close/T1", "Target is closing"},
                                {ActivateTab, "/json/activate/T1", "Target activated"}};
  for (const Endpoint& endpoint : endpoints) {
    struct Case {
      int status;
      std::string body;
      int confirmed;
    };
    const Case cases[] = {
        {200, endpoint.text, 1},        {200, Upper(endpoint.text), 1},    {200, Lower(endpoint.text), 1},
        {200, endpoint.text + "\n", 0}, {200, "No such target id: T1", 0}, {200, "", 0},
        {500, endpoint.text, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(endpoint.path) + " " + std::to_string(c.status) + " [" + c.body + "]");
      peer.SetHttp(endpoint.path, c.status, c.body, "text/html");
      EXPECT_EQ(endpoint.call(hostPort.c_str(), u"T1"), c.confirmed);
    }
  }
}

TEST_F(PeerTargets, ATargetIdStaysOnePathSegment) {
  EXPECT_EQ(CloseTab(hostPort.c_str(), u"a/b?c#d"), 0);
  EXPECT_EQ(ActivateTab(hostPort.c_str(), u"../list"), 0);
  const std::vector<ScriptedPeer::HttpHit> hits = peer.HttpHits();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].target, "/json/close/a%2Fb%3Fc%23d");
  EXPECT_EQ(hits[1].target, "/json/activate/..%2Flist");
}

}  // namespace
