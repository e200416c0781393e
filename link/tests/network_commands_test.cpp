// Network commands, cookies and resources: the real browser for what it answers, the
// scripted peer for the exact messages and for replies a browser will not send.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "link/tests/runtime_links.h"

namespace {

using namespace CommandTests;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> CookieNames(const chrome_struct_cookies& list) {
  std::vector<std::string> names;
  for (const chrome_struct_cookie& cookie : list.items) names.push_back(Utf8(cookie.name));
  return names;
}

const chrome_struct_cookie* CookieNamed(const chrome_struct_cookies& list, const std::string& name) {
  for (const chrome_struct_cookie& cookie : list.items)
    if (Utf8(cookie.name) == name) return &cookie;
  return nullptr;
}

std::vector<std::string> ResourceUrls(const chrome_struct_resource_list& list) {
  std::vector<std::string> urls;
  for (const chrome_struct_resource& resource : list.items) urls.push_back(Utf8(resource.url));
  return urls;
}

// Lists holding one record, to see that an operation empties them.
chrome_struct_cookies StaleCookies() {
  chrome_struct_cookies cookies;
  cookies.items.emplace_back().name = u"stale";
  return cookies;
}
chrome_struct_resource_list StaleResources() {
  chrome_struct_resource_list resources;
  resources.items.emplace_back().url = u"stale";
  return resources;
}

// ---- against the real browser ----

TEST(NetworkInBrowser, TheUserAgentOverrideShowsInThePage) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  ASSERT_EQ(page.link->SetUserAgentOverride(u"BrovTestAgent/1.0"), 1);
  EXPECT_EQ(page.TextOf("navigator.userAgent"), "BrovTestAgent/1.0");
}

TEST(NetworkInBrowser, ABlockedUrlFailsToLoad) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  ASSERT_EQ(page.link->SetBlockedUrls({Utf16(page.Url("/second.html"))}), 1);
  const auto fetch = [&](const std::string& path) {
    return page.TextOf("fetch('" + path + "', {cache: 'no-store'}).then(() => 'loaded', () => 'failed')", 1);
  };
  EXPECT_EQ(fetch("/second.html"), "failed");
  EXPECT_EQ(fetch("/child.html"), "loaded");
}

TEST(NetworkInBrowser, CookiesAreSetReadAndDeleted) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  const std::u16string site = Utf16(page.Url("/"));
  ASSERT_EQ(page.link->SetCookie(site.c_str(), u"flavour", u"oat", u"", u"/", 0, 1), 1);

  chrome_struct_cookies forUrl;
  ASSERT_EQ(page.link->GetCookies(Utf16(page.Url("/main.html")).c_str(), forUrl), 1);
  const chrome_struct_cookie* cookie = CookieNamed(forUrl, "flavour");
  ASSERT_NE(cookie, nullptr);
  EXPECT_EQ(Utf8(cookie->value), "oat");
  EXPECT_EQ(Utf8(cookie->domain), "127.0.0.1");
  EXPECT_EQ(Utf8(cookie->path), "/");
  EXPECT_EQ(cookie->httpOnly, 1);
  EXPECT_EQ(cookie->secure, 0);
  EXPECT_EQ(page.TextOf("document.cookie"), "");  // HTTP-only: the page cannot see it

  chrome_struct_cookies all;
  ASSERT_EQ(page.link->GetAllCookies(all), 1);
  EXPECT_NE(CookieNamed(all, "flavour"), nullptr);

  ASSERT_EQ(page.link->DeleteCookie(u"flavour", site.c_str()), 1);
  ASSERT_EQ(page.link->GetCookies(site.c_str(), forUrl), 1);
  EXPECT_EQ(CookieNamed(forUrl, "flavour"), nullptr);
  ASSERT_EQ(page.link->SetCookie(site.c_str(), u"flavour", u"oat", u"", u"/", 0, 1), 1);
  EXPECT_EQ(page.link->CanClearBrowserCookies(), 1);
  ASSERT_EQ(page.link->ClearBrowserCookies(), 1);
  ASSERT_EQ(page.link->GetCookies(site.c_str(), forUrl), 1);
  EXPECT_EQ(CookieNamed(forUrl, "flavour"), nullptr);
}

TEST(NetworkInBrowser, TheResourceListHoldsTheTopFramesResourcesOnly) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  chrome_struct_resource_list list = StaleResources();
  ASSERT_EQ(page.link->GetResourceList(list), 1);
  const std::vector<std::string> urls = ResourceUrls(list);
  ASSERT_THAT(urls, testing::Contains(page.Url("/main_pixel.png")));
  EXPECT_THAT(urls, testing::Not(testing::Contains(page.Url("/child_pixel.png"))));
  EXPECT_THAT(urls, testing::Not(testing::Contains("stale")));
  for (const chrome_struct_resource& resource : list.items) {
    if (Utf8(resource.url) != page.Url("/main_pixel.png")) continue;
    EXPECT_EQ(Utf8(resource.type), "Image");
    EXPECT_EQ(Utf8(resource.mimeType), "image/png");
    EXPECT_EQ(resource.contentSize, utility::conversions::from_base64(kPixelBase64).size());
  }
  EXPECT_EQ(page.link->ChildFrameCount(), 1);  // the link's own frames are not touched
}

// ---- against the scripted peer ----

TEST(NetworkMessages, EachCommandSendsItsKeysInOrder) {
  struct Case {
    const char* name;
    std::function<int(BrovLink&)> call;
    const char* method;
    const char* params;  // null: no "params" member at all
  };
  chrome_struct_cookies cookies;
  chrome_struct_resource_list resources;
  const Case cases[] = {
      {"user agent", [](BrovLink& l) { return l.SetUserAgentOverride(u"UA/1"); }, "Network.setUserAgentOverride",
       R"({"userAgent":"UA/1"})"},
      {"blocked urls",
       [](BrovLink& l) {
         return l.SetBlockedUrls({u"http://b/*", u"http://a/"});
       },
       "Network.setBlockedURLs", R"({"urls":["http://b/*","http://a/"]})"},
      {"cookies for an empty url", [&](BrovLink& l) { return l.GetCookies(u"", cookies); }, "Network.getCookies",
       R"({"urls":[""]})"},
      {"delete cookie", [](BrovLink& l) { return l.DeleteCookie(u"n", u"http://x/"); }, "Network.deleteCookies",
       R"({"name":"n","url":"http://x/"})"},
      {"set cookie", [](BrovLink& l) { return l.SetCookie(u"http://x/", u"n", u"v", u"", u"", 2, 0); },
       "Network.setCookie",
       R"({"url":"http://x/","name":"n","value":"v","domain":"","path":"","secure":true,"httpOnly":false})"},
      {"can clear cache", [](BrovLink& l) { return l.CanClearBrowserCache(); }, "Network.canClearBrowserCache",
       nullptr},
      {"clear cache", [](BrovLink& l) { return l.ClearBrowserCache(); }, "Network.clearBrowserCache", nullptr},
      {"can clear cookies", [](BrovLink& l) { return l.CanClearBrowserCookies(); }, "Network.canClearBrowserCookies",
       nullptr},
      {"clear cookies", [](BrovLink& l) { return l.ClearBrowserCookies(); }, "Network.clearBrowserCookies", nullptr},
      {"all cookies", [&](BrovLink& l) { return l.GetAllCookies(cookies); }, "Network.getAllCookies", nullptr},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t sent = p.peer.ReceivedText().size();
    c.call(*p.link);
    ASSERT_EQ(p.peer.ReceivedText().size(), sent + 1);
    const std::string text = p.peer.ReceivedText().back();
    EXPECT_EQ(p.Last(c.method).at("id").as_integer(), p.LastId());
    if (c.params) {
      EXPECT_EQ(text.substr(text.find("\"params\":") + 9), std::string(c.params) + "}");
    } else {
      EXPECT_EQ(text.find("\"params\""), std::string::npos);
    }
  }
  p.link->GetResourceList(resources);
  EXPECT_FALSE(p.Last("Page.getResourceTree").has_field("params"));
}

TEST(NetworkMessages, AnEmptyBlockedListIsRefusedWithoutAnId) {
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  const int lastId = p.LastId();
  const size_t sent = p.peer.ReceivedText().size();
  EXPECT_EQ(p.link->SetBlockedUrls({}), 0);
  EXPECT_EQ(p.peer.ReceivedText().size(), sent);
  ASSERT_EQ(p.link->ClearBrowserCache(), 1);
  EXPECT_EQ(p.LastId(), lastId + 1);
}

TEST(NetworkReplies, TheQuestionsAreYesOnlyForTrue) {
  struct Case {
    const char* result;  // null: an error reply
    int answer;
  };
  const Case cases[] = {
      {R"({"result":true})", 1}, {R"({"result":false})", 0}, {R"({})", 0}, {R"({"result":"true"})", 0}, {nullptr, 0},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const char* method : {"Network.canClearBrowserCache", "Network.canClearBrowserCookies"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(method) + " " + (c.result ? c.result : "error"));
      if (c.result) {
        p.peer.Answer(method, value::parse(c.result));
      } else {
        p.peer.AnswerError(method);
      }
      const int answer = std::string(method) == "Network.canClearBrowserCache" ? p.link->CanClearBrowserCache()
                                                                               : p.link->CanClearBrowserCookies();
      EXPECT_EQ(answer, c.answer);
    }
  }
}

TEST(NetworkReplies, AnErrorReplyIsSuccessForEveryOtherCommand) {
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const char* method : {"Network.setUserAgentOverride", "Network.setBlockedURLs", "Network.clearBrowserCache",
                             "Network.clearBrowserCookies", "Network.getCookies", "Network.getAllCookies",
                             "Network.deleteCookies", "Network.setCookie", "Page.getResourceTree"})
    p.peer.AnswerError(method);

  EXPECT_EQ(p.link->SetUserAgentOverride(u"UA"), 1);
  EXPECT_EQ(p.link->SetBlockedUrls({u"http://x/"}), 1);
  EXPECT_EQ(p.link->ClearBrowserCache(), 1);
  EXPECT_EQ(p.link->ClearBrowserCookies(), 1);
  EXPECT_EQ(p.link->DeleteCookie(u"n", u"http://x/"), 1);
  EXPECT_EQ(p.link->SetCookie(u"http://x/", u"n", u"v", u"", u"", 0, 0), 1);
  // The lists come back empty: the records they held before are gone.
  chrome_struct_cookies cookies = StaleCookies();
  EXPECT_EQ(p.link->GetCookies(u"http://x/", cookies), 1);
  EXPECT_THAT(cookies.items, IsEmpty());
  cookies = StaleCookies();
  EXPECT_EQ(p.link->GetAllCookies(cookies), 1);
  EXPECT_THAT(cookies.items, IsEmpty());
  chrome_struct_resource_list resources = StaleResources();
  EXPECT_EQ(p.link->GetResourceList(resources), 1);
  EXPECT_THAT(resources.items, IsEmpty());
}

// One cookie element; key, when given, is replaced by json, or dropped when json is null.
std::string Cookie(const std::string& name, const char* key = nullptr, const char* json = nullptr) {
  value element = value::parse(R"({"value":"v","domain":"d","path":"/p","httpOnly":true,"secure":false,"size":3})");
  element["name"] = value::string(name);
  if (key && json) element[key] = value::parse(json);
  if (key && !json) element.erase(key);
  return element.serialize();
}

TEST(NetworkReplies, TheCookieListIsTheReplysArrayUpToTheFirstBadElement) {
  struct Case {
    const char* name;
    std::string result;  // the "result" member
    int answer;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"two cookies", R"({"cookies":[)" + Cookie("a") + "," + Cookie("b") + "]}", 1, {"a", "b"}},
      {"empty array", R"({"cookies":[]})", 1, {}},
      {"no cookies member", R"({})", 1, {}},
      {"null cookies", R"({"cookies":null})", 1, {}},
      {"secure not a boolean",
       R"({"cookies":[)" + Cookie("a") + "," + Cookie("b", "secure", "\"true\"") + "]}",
       0,
       {"a"}},
      {"no path", R"({"cookies":[)" + Cookie("a") + "," + Cookie("b", "path") + "]}", 0, {"a"}},
      {"name not a string", R"({"cookies":[)" + Cookie("a", "name", "1") + "]}", 0, {}},
      {"cookies not an array", R"({"cookies":"a"})", 0, {}},
      {"result not an object", R"(7)", 0, {}},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.peer.Answer("Network.getAllCookies", value::parse(c.result));
    chrome_struct_cookies list = StaleCookies();
    EXPECT_EQ(p.link->GetAllCookies(list), c.answer);
    EXPECT_EQ(CookieNames(list), c.names);
  }

  p.peer.Answer("Network.getCookies", value::parse(R"({"cookies":[)" + Cookie("a", "secure", "true") + "]}"));
  chrome_struct_cookies list;
  ASSERT_EQ(p.link->GetCookies(u"http://x/", list), 1);
  ASSERT_EQ(list.items.size(), 1u);
  const chrome_struct_cookie& cookie = list.items[0];
  EXPECT_EQ(Utf8(cookie.value), "v");
  EXPECT_EQ(Utf8(cookie.domain), "d");
  EXPECT_EQ(Utf8(cookie.path), "/p");
  EXPECT_EQ(cookie.httpOnly, 1);
  EXPECT_EQ(cookie.secure, 1);
}

TEST(NetworkReplies, ResourcesAreTheTopFramesWithTheirSizesCutTo32Bits) {
  struct Case {
    const char* contentSize;
    int answer;
    uint32_t size;
  };
  const Case cases[] = {
      {"7", 1, 7},
      {"10.9", 1, 10},
      {"1e3", 1, 1000},
      {"4294967301", 1, 5},  // 2^32 + 5
      {"-1", 1, 4294967295u},
      {"\"10\"", 0, 0},
      {"null", 0, 0},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentSize);
    p.peer.Answer(
        "Page.getResourceTree",
        value::parse(std::string(R"({"frameTree":{"frame":{"id":"F"},"resources":[)") +
                     R"({"url":"http://x/first","type":"Script","mimeType":"text/javascript","contentSize":1},)" +
                     R"({"url":"http://x/second","type":"Image","mimeType":"image/png","contentSize":)" +
                     c.contentSize + "}]}}"));
    chrome_struct_resource_list list = StaleResources();
    EXPECT_EQ(p.link->GetResourceList(list), c.answer);
    ASSERT_EQ(list.items.size(), c.answer ? 2u : 1u);
    EXPECT_EQ(Utf8(list.items[0].url), "http://x/first");
    EXPECT_EQ(Utf8(list.items[0].type), "Script");
    EXPECT_EQ(Utf8(list.items[0].mimeType), "text/javascript");
    EXPECT_EQ(list.items[0].contentSize, 1u);
    if (c.answer) {
      EXPECT_EQ(list.items[1].contentSize, c.size);
    }
  }
}

TEST(NetworkReplies, ChildFrameResourcesAreNotVisitedAndTheLinksFramesStay) {
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  const chrome_struct_frame* main = p.link->MainFrame();
  p.peer.Answer("Page.getResourceTree", value::parse(R"({"frameTree":{
      "frame":{"id":"OTHER","loaderId":"L","mimeType":"text/html","url":"http://x/"},
      "childFrames":[{"frame":{"id":"C","loaderId":"L","mimeType":"text/html","name":"c","url":"http://x/c"},
                      "resources":[{"url":"http://x/deep","type":"Image","mimeType":"image/png","contentSize":2}]}],
      "resources":[{"url":"http://x/top","type":"Image","mimeType":"image/png","contentSize":1}]}})"));
  chrome_struct_resource_list list;
  ASSERT_EQ(p.link->GetResourceList(list), 1);
  EXPECT_THAT(ResourceUrls(list), ElementsAre("http://x/top"));
  EXPECT_EQ(p.link->MainFrame(), main);
  EXPECT_EQ(Utf8(main->id), "MAIN");
  EXPECT_EQ(p.link->ChildFrameCount(), 0);

  for (const char* tree : {R"({"frameTree":{"frame":{}}})", R"({})"}) {
    SCOPED_TRACE(tree);
    p.peer.Answer("Page.getResourceTree", value::parse(tree));
    list = StaleResources();
    EXPECT_EQ(p.link->GetResourceList(list), 1);
    EXPECT_THAT(list.items, IsEmpty());
  }
  p.peer.Answer("Page.getResourceTree", value::parse(R"({"frameTree":{"resources":{}}})"));
  EXPECT_EQ(p.link->GetResourceList(list), 0);
  EXPECT_THAT(list.items, IsEmpty());
}

TEST(NetworkReplies, ALinkClosingDuringTheResourceListLeavesItEmpty) {
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  p.peer.Hold("Page.getResourceTree");
  const size_t sent = p.peer.ReceivedText().size();
  chrome_struct_resource_list list = StaleResources();
  std::future<int> listed = std::async(std::launch::async, [&] { return p.link->GetResourceList(list); });
  ASSERT_TRUE(p.peer.WaitForCommands(sent + 1)) << "the command never arrived";
  p.peer.CloseSessions();
  if (listed.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the command still waits after the peer closed";
    p.link->Disconnect();  // fails the waiting command, so the test never hangs
  }
  EXPECT_EQ(listed.get(), 0);
  EXPECT_THAT(list.items, IsEmpty());
}

TEST(NetworkRefusals, NothingRunsOnALinkThatIsNotConnected) {
  PeerLink p;
  chrome_struct_cookies cookies = StaleCookies();
  chrome_struct_resource_list resources = StaleResources();
  BrovLink* link = p.link;
  EXPECT_EQ(link->SetUserAgentOverride(u"UA"), 0);
  EXPECT_EQ(link->SetBlockedUrls({u"http://x/"}), 0);
  EXPECT_EQ(link->CanClearBrowserCache(), 0);
  EXPECT_EQ(link->ClearBrowserCache(), 0);
  EXPECT_EQ(link->CanClearBrowserCookies(), 0);
  EXPECT_EQ(link->ClearBrowserCookies(), 0);
  EXPECT_EQ(link->GetCookies(u"http://x/", cookies), 0);
  EXPECT_EQ(link->GetAllCookies(cookies), 0);
  EXPECT_EQ(link->DeleteCookie(u"n", u"http://x/"), 0);
  EXPECT_EQ(link->SetCookie(u"http://x/", u"n", u"v", u"", u"", 0, 0), 0);
  EXPECT_EQ(link->GetResourceList(resources), 0);
  EXPECT_THAT(CookieNames(cookies), ElementsAre("stale"));  // the lists keep what they held
  EXPECT_THAT(ResourceUrls(resources), ElementsAre("stale"));
  EXPECT_TRUE(p.peer.ReceivedText().empty());

  ASSERT_EQ(link->Connect(), 1);
  EXPECT_EQ(p.peer.Received().front().at("id").as_integer(), 1);  // the refused calls took no id
}

}  // namespace
