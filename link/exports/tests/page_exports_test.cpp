// What the page-command and link exports do themselves, against the scripted peer: splitting
// the blocked-URL list, optional texts, records and lists handed out or discarded, texts out.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "link/exports/tests/ExportTestKit.h"

using namespace Orvane::Testing;
using web::json::value;

namespace {

std::string BlockedUrlsSent(PeerLink& s, const char* urls) {
  const size_t before = s.Sent();
  const int result = chrome_accessor_set_blocked_urls(s.link, urls);
  if (s.Sent() == before) return "<nothing sent, " + std::to_string(result) + ">";
  return s.Last("Network.setBlockedURLs").at("params").at("urls").serialize();
}

}  // namespace

TEST(BlockedUrls, EachUrlEndsWithAnExclamationMark) {
  PeerLink s;
  struct Split {
    const char* urls;
    const char* sent;
  };
  for (const Split& c :
       {Split{"http://a/*!http://b/*!", R"(["http://a/*","http://b/*"])"}, Split{"http://a/*", R"(["http://a/*"])"},
        Split{"http://a/*!http://b/*", R"(["http://a/*"])"}, Split{"!", R"([""])"}, Split{"", R"([""])"}}) {
    EXPECT_EQ(BlockedUrlsSent(s, c.urls), c.sent) << c.urls;
  }
}

TEST(PageExports, OptionalTextsGoOutAsTheEmptyText) {
  PeerLink s;
  ASSERT_EQ(chrome_accessor_navigate(s.link, "http://x/", nullptr), 1);
  EXPECT_EQ(s.Last("Page.navigate").at("params").serialize(), R"({"url":"http://x/"})");
  ASSERT_EQ(chrome_accessor_navigate(s.link, "http://x/", ""), 1);
  EXPECT_EQ(s.Last("Page.navigate").at("params").serialize(), R"({"url":"http://x/"})");
  ASSERT_EQ(chrome_accessor_navigate(s.link, "http://x/", "http://r/"), 1);
  EXPECT_EQ(s.Last("Page.navigate").at("params").at("referrer").as_string(), "http://r/");
  ASSERT_EQ(chrome_accessor_reload(s.link, 1, nullptr), 1);
  EXPECT_EQ(s.Last("Page.reload").at("params"), value::parse(R"({"ignoreCache":true,"scriptToEvaluateOnLoad":""})"));
}

TEST(PageExports, AFailedEvaluationHandsOutNoRecord) {
  PeerLink s;
  s.peer.AnswerError("Runtime.evaluate");
  int sentinel = 0;
  chrome_struct_eval_result* out = reinterpret_cast<chrome_struct_eval_result*>(&sentinel);
  EXPECT_EQ(chrome_accessor_evaluate(s.link, "1+1", "g", 0, 0, 0, 0, 0, 0, 0, &out), 0);
  EXPECT_EQ(out, nullptr);
}

TEST(PageExports, AnEvaluationRecordIsReadThroughItsGetters) {
  PeerLink s;
  s.peer.Answer("Runtime.evaluate", value::parse(R"({"result":{"type":"string","value":"hello","description":"hello"},
                                 "exceptionDetails":{}})"));
  chrome_struct_eval_result* out = nullptr;
  ASSERT_EQ(chrome_accessor_evaluate(s.link, "'hello'", "g", 0, 0, 3, 1, 0, 0, 0, &out), 1);
  int len = -1;
  char* text = chrome_struct_eval_result_textvalue(out, &len);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(len, 5);
  EXPECT_EQ(text[len], '\0');
  EXPECT_EQ(TakeText(text), "hello");
  len = -1;
  EXPECT_EQ(chrome_struct_eval_result_subtype(out, &len), nullptr);  // empty field
  EXPECT_EQ(len, -1);
  EXPECT_EQ(chrome_struct_eval_result_exception(out), 1);
  EXPECT_EQ(chrome_struct_eval_result_numbervalue(out), 0.0);
  chrome_struct_eval_result_free(out);
}

TEST(PageExports, ScreenshotAndResourceTextsComeOutUndecoded) {
  PeerLink s;
  s.peer.Answer("Page.captureScreenshot", value::parse(R"({"data":"iVBORw0KGgo="})"));
  s.peer.Answer("Page.getResourceContent", value::parse(R"({"content":"PGh0bWw+","base64Encoded":true})"));
  int len = 0;
  EXPECT_EQ(TakeText(chrome_accessor_capture_screenshot(s.link, "png", 80, 1, &len)), "iVBORw0KGgo=");
  EXPECT_EQ(len, 12);
  int base64 = -1;
  EXPECT_EQ(TakeText(chrome_accessor_get_resource_content(s.link, "MAIN", "http://peer/", &base64, &len)), "PGh0bWw+");
  EXPECT_EQ(base64, 1);
}

TEST(PageExports, AnEmptyScreenshotIsNullThoughTheCommandSucceeded) {
  PeerLink s;
  s.peer.Answer("Page.captureScreenshot", value::parse(R"({"data":""})"));
  int len = -1;
  EXPECT_EQ(chrome_accessor_capture_screenshot(s.link, "jpeg", 50, 0, &len), nullptr);
  EXPECT_EQ(len, -1);
  EXPECT_EQ(s.Last("Page.captureScreenshot").at("params"),
            value::parse(R"({"format":"jpeg","quality":50,"fromSurface":false})"));
}

TEST(ListExports, AListIsHandedOutOnSuccessAndDiscardedOnFailure) {
  PeerLink s;
  s.peer.Answer("Network.getAllCookies", value::parse(R"({"cookies":[
      {"name":"a","value":"1","domain":"x","path":"/","httpOnly":true,"secure":false},
      {"name":"b","value":"","domain":"x","path":"/p","httpOnly":false,"secure":true}]})"));
  chrome_struct_cookies* cookies = chrome_accessor_get_all_cookies(s.link);
  ASSERT_EQ(chrome_struct_cookies_size(cookies), 2);
  chrome_struct_cookie* second = chrome_struct_cookies_index(cookies, 1);
  int len = -1;
  EXPECT_EQ(TakeText(chrome_struct_cookie_name(second, &len)), "b");
  EXPECT_EQ(chrome_struct_cookie_value(second, &len), nullptr);
  EXPECT_EQ(chrome_struct_cookie_secure(second), 1);
  EXPECT_EQ(chrome_struct_cookie_httponly(second), 0);
  EXPECT_EQ(chrome_struct_cookies_index(cookies, 2), nullptr);
  EXPECT_EQ(chrome_struct_cookies_index(cookies, 0xFFFFFFFFu), nullptr);
  chrome_struct_cookies_free(cookies);

  s.peer.Answer("Network.getCookies", value::parse(R"({"cookies":[{"name":"a"}]})"));
  EXPECT_EQ(chrome_accessor_get_cookies(s.link, "http://x/"), nullptr);

  s.peer.Answer("Page.getResourceTree", value::parse(R"({"frameTree":{"frame":{"id":"MAIN"},"resources":[
      {"url":"http://peer/a.js","type":"Script","mimeType":"text/javascript","contentSize":10.9}]}})"));
  chrome_struct_resource_list* resources = chrome_accessor_get_resource_list(s.link);
  ASSERT_EQ(chrome_struct_resource_size(resources), 1);
  chrome_struct_resource* script = chrome_struct_resource_index(resources, 0);
  EXPECT_EQ(TakeText(chrome_struct_resource_type(script, &len)), "Script");
  EXPECT_EQ(chrome_struct_resource_content_size(script), 10);
  EXPECT_EQ(chrome_struct_resource_index(resources, 1), nullptr);
  chrome_struct_resource_free(resources);
}

TEST(LinkExports, AClosedLinkReadsUnlinkedAndCanStillBeReleased) {
  ScriptedPeer peer;
  chrome_page_link* link = chrome_accessor_link_start2(peer.PageUrl().c_str());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(chrome_accessor_islinked(link), 1);
  chrome_accessor_close(link);
  EXPECT_EQ(chrome_accessor_islinked(link), 0);
  EXPECT_EQ(chrome_accessor_reset_viewport(link), 0);
  chrome_class_acccessor_free(link);
}

TEST(LinkExports, StartStoresTheLinkInWordOneOnlyWhenItConnects) {
  ScriptedPeer peer;
  chrome_client_object object{nullptr, nullptr};
  EXPECT_EQ(chrome_accessor_link_start("ws://127.0.0.1:1/devtools/page/none", &object), 0);
  EXPECT_EQ(object.link, nullptr);
  ASSERT_EQ(chrome_accessor_link_start(peer.PageUrl().c_str(), &object), 1);
  ASSERT_NE(object.link, nullptr);
  EXPECT_EQ(chrome_accessor_islinked(object.link), 1);
  chrome_accessor_close(object.link);
  chrome_class_acccessor_free(object.link);
}

// The opening's limit is the library's own 30 s: both starts wait it out side by side.
TEST(LinkExports, AnOpeningThePeerNeverAnswersGivesNoLinkOnceItsLimitPasses) {
  ScriptedPeer silentForStart2, silentForStart;
  silentForStart2.Hold("Page.enable");
  silentForStart.Hold("Page.getResourceTree");
  chrome_page_link* link = reinterpret_cast<chrome_page_link*>(&silentForStart2);
  std::thread start2([&] { link = chrome_accessor_link_start2(silentForStart2.PageUrl().c_str()); });
  chrome_client_object object{nullptr, nullptr};
  EXPECT_EQ(chrome_accessor_link_start(silentForStart.PageUrl().c_str(), &object), 0);
  EXPECT_EQ(object.link, nullptr);
  start2.join();
  EXPECT_EQ(link, nullptr);
}

TEST(FrameExports, TheMainFrameWithoutChildrenHasNoNameOrParent) {
  PeerLink s;
  chrome_struct_frame* main = chrome_accessor_get_main_frame(s.link);
  int len = -1;
  EXPECT_EQ(TakeText(chrome_struct_frame_id(main, &len)), "MAIN");
  EXPECT_EQ(len, 4);
  len = -1;
  EXPECT_EQ(chrome_struct_frame_name(main, &len), nullptr);
  EXPECT_EQ(chrome_struct_frame_parentid(main, &len), nullptr);
  EXPECT_EQ(len, -1);
  EXPECT_EQ(chrome_accessor_get_child_frame_count(s.link), 0);
  EXPECT_EQ(chrome_accessor_get_child_frame(s.link, 0), nullptr);
  EXPECT_EQ(chrome_accessor_get_child_frame(s.link, -1), nullptr);
  EXPECT_EQ(chrome_accessor_get_execution_contextid(s.link, 5), nullptr);
}
