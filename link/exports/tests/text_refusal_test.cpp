// A text argument that is given but cannot be converted to the library's text refuses the call:
// nothing is sent and the export gives 0 (NULL for records, lists and texts), on the scripted
// peer. A NULL text keeps meaning the empty text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "link/exports/tests/ExportTestKit.h"
#include "tests/support/ThreadLocale.h"

using namespace Orvane::Testing;
using web::json::value;

namespace {

// 1 for a record, list or text handed out (freed here), 0 for NULL.
template <class Free, class Record>
int Handed(Record* record, Free free) {
  if (!record) return 0;
  free(record);
  return 1;
}

int Evaluated(chrome_page_link* link, const char* expression, const char* group) {
  chrome_struct_eval_result* out = nullptr;
  const int result = chrome_accessor_evaluate(link, expression, group, 0, 0, 0, 0, 0, 0, 0, &out);
  EXPECT_EQ(result == 1, out != nullptr);
  chrome_struct_eval_result_free(out);
  return result;
}

int Content(chrome_page_link* link, const char* frameId, const char* url) {
  int base64 = -1, len = 0;
  return Handed(chrome_accessor_get_resource_content(link, frameId, url, &base64, &len), chrome_buffer_free);
}

struct Case {
  const char* name;
  std::function<int(chrome_page_link*, const char*)> call;  // the text goes into one argument
};

// Every page-link export with a text argument, the text in each of its text places in turn.
const Case kLinkCases[] = {
    {"evaluate, expression", [](auto* l, const char* t) { return Evaluated(l, t, "g"); }},
    {"evaluate, group", [](auto* l, const char* t) { return Evaluated(l, "1", t); }},
    {"release group", [](auto* l, const char* t) { return chrome_accessor_release_group_name(l, t); }},
    {"navigate, url", [](auto* l, const char* t) { return chrome_accessor_navigate(l, t, nullptr); }},
    {"navigate, referrer", [](auto* l, const char* t) { return chrome_accessor_navigate(l, "http://x/", t); }},
    {"reload, script", [](auto* l, const char* t) { return chrome_accessor_reload(l, 0, t); }},
    {"resource content, frame", [](auto* l, const char* t) { return Content(l, t, "http://x/"); }},
    {"resource content, url", [](auto* l, const char* t) { return Content(l, "F", t); }},
    {"document, frame", [](auto* l, const char* t) { return chrome_accessor_set_document_content(l, t, "<p>"); }},
    {"document, html", [](auto* l, const char* t) { return chrome_accessor_set_document_content(l, "F", t); }},
    {"screenshot, format",
     [](auto* l, const char* t) {
       int len = 0;
       return Handed(chrome_accessor_capture_screenshot(l, t, 0, 0, &len), chrome_buffer_free);
     }},
    {"device metrics, orientation",
     [](auto* l, const char* t) {
       return chrome_accessor_set_device_metrics_override(l, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, t, 0);
     }},
    {"touch emulation", [](auto* l, const char* t) { return chrome_accessor_set_touch_emulation_enabled(l, 1, t); }},
    {"emulated media", [](auto* l, const char* t) { return chrome_accessor_set_emulated_media(l, t); }},
    {"user agent", [](auto* l, const char* t) { return chrome_accessor_set_user_agent_override(l, t); }},
    {"blocked urls, one", [](auto* l, const char* t) { return chrome_accessor_set_blocked_urls(l, t); }},
    {"blocked urls, second of two",
     [](auto* l, const char* t) {
       return chrome_accessor_set_blocked_urls(l, ("http://a/!" + std::string(t) + "!").c_str());
     }},
    {"cookies",
     [](auto* l, const char* t) { return Handed(chrome_accessor_get_cookies(l, t), chrome_struct_cookies_free); }},
    {"delete cookie, name", [](auto* l, const char* t) { return chrome_accessor_delete_cookie(l, t, "http://x/"); }},
    {"delete cookie, url", [](auto* l, const char* t) { return chrome_accessor_delete_cookie(l, "n", t); }},
    {"set cookie, url",
     [](auto* l, const char* t) { return chrome_accessor_set_cookie(l, t, "n", "v", "", "", 0, 0); }},
    {"set cookie, value",
     [](auto* l, const char* t) { return chrome_accessor_set_cookie(l, "u", "n", t, "", "", 0, 0); }},
    {"set cookie, path",
     [](auto* l, const char* t) { return chrome_accessor_set_cookie(l, "u", "n", "v", "", t, 0, 0); }},
    {"key event, type",
     [](auto* l, const char* t) {
       return chrome_accessor_dispatch_key_event(l, t, 0, "a", "a", "", "KeyA", "a", 65, 65, 0, 0, 0);
     }},
    {"key event, text",
     [](auto* l, const char* t) {
       return chrome_accessor_dispatch_key_event(l, "char", 0, t, "a", "", "KeyA", "a", 65, 65, 0, 0, 0);
     }},
    {"mouse event, button",
     [](auto* l, const char* t) {
       return chrome_accessor_dispatch_mouse_event(l, "mousePressed", 1, 1, 0, t, 1, 0, 0);
     }},
    {"touch event, type",
     [](auto* l, const char* t) { return chrome_accessor_dispatch_touch_event(l, t, nullptr, 0); }},
    {"touch from mouse, button",
     [](auto* l, const char* t) {
       return chrome_accessor_emulate_touch_from_mouse_event(l, "mousePressed", 1, 1, t, 0, 0, 0, 1);
     }},
    {"pinch", [](auto* l, const char* t) { return chrome_accessor_synthesize_pinch_gesture(l, 1, 1, 2, 800, t); }},
    {"scroll",
     [](auto* l, const char* t) {
       return chrome_accessor_synthesize_scroll_gesture(l, 1, 1, 0, 10, 0, 0, 1, 800, t, 1, 0);
     }},
    {"tap", [](auto* l, const char* t) { return chrome_accessor_synthesize_tap_gesture(l, 1, 1, 50, 1, t); }},
};

// Runs every case with the text under the calling thread's locale: the valid text is sent and
// succeeds (so the calls are sound), the broken one refuses without sending.
void ExpectRefusedOnlyWhenBroken(const char* valid, const char* broken) {
  PeerLink s;
  ASSERT_NE(s.link, nullptr);
  s.peer.Answer("Runtime.evaluate", value::parse(R"({"result":{"type":"number","value":2}})"));
  s.peer.Answer("Page.getResourceContent", value::parse(R"({"base64Encoded":false,"content":"x"})"));
  s.peer.Answer("Page.captureScreenshot", value::parse(R"({"data":"iVBO"})"));
  for (const Case& c : kLinkCases) {
    SCOPED_TRACE(c.name);
    size_t before = s.Sent();
    EXPECT_EQ(c.call(s.link, valid), 1);
    EXPECT_EQ(s.Sent(), before + 1);
    before = s.Sent();
    EXPECT_EQ(c.call(s.link, broken), 0);
    EXPECT_EQ(s.Sent(), before) << "a refused call sent a command";
  }
  EXPECT_EQ(chrome_accessor_islinked(s.link), 1);
}

}  // namespace

TEST(TextRefusal, InvalidUtf8RefusesEveryCommandExport) {
  USE_THREAD_LOCALE(locale, "C.UTF-8");
  ExpectRefusedOnlyWhenBroken(
      "\"a\xC3\xA9"
      "b\"",
      "\"a\xff"
      "b\"");
}

TEST(TextRefusal, ACutDoubleByteCharacterRefusesUnderGbk) {
  USE_THREAD_LOCALE(locale, "zh_CN.GBK");
  ExpectRefusedOnlyWhenBroken("\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE");  // 中文, and 中 with half of 文
}

TEST(TextRefusal, TabAndLinkExportsRefuseWithoutAsking) {
  USE_THREAD_LOCALE(locale, "C.UTF-8");
  ScriptedPeer peer;
  const std::string address = peer.HostPort();
  EXPECT_EQ(chrome_get_tabs("127.0.0.1:\xff"), nullptr);
  EXPECT_EQ(chrome_get_tab_count("127.0.0.1:\xff"), 0);
  EXPECT_EQ(chrome_new_tab(address.c_str(), "http://x/\xff"), nullptr);
  EXPECT_EQ(chrome_close_tab(address.c_str(), "id\xff"), 0);
  EXPECT_EQ(chrome_activate_tab(address.c_str(), "id\xff"), 0);
  EXPECT_TRUE(peer.HttpHits().empty()) << "a refused call asked the browser";

  const std::string url = peer.PageUrl() + "\xff";
  EXPECT_EQ(chrome_accessor_link_start2(url.c_str()), nullptr);
  chrome_client_object object{nullptr, nullptr};
  EXPECT_EQ(chrome_accessor_link_start(url.c_str(), &object), 0);
  EXPECT_EQ(object.link, nullptr);
  EXPECT_EQ(peer.OpenSessions(), 0);
}

// NULL stays the empty text where the export takes it; only a broken text is refused.
TEST(TextRefusal, ANullTextStillGoesOutAsTheEmptyText) {
  USE_THREAD_LOCALE(locale, "C.UTF-8");
  PeerLink s;
  ASSERT_EQ(chrome_accessor_set_user_agent_override(s.link, nullptr), 1);
  EXPECT_EQ(s.Last("Network.setUserAgentOverride").at("params"), value::parse(R"({"userAgent":""})"));
  ASSERT_EQ(chrome_accessor_delete_cookie(s.link, nullptr, nullptr), 1);
  EXPECT_EQ(s.Last("Network.deleteCookies").at("params"), value::parse(R"({"name":"","url":""})"));
  ASSERT_EQ(chrome_accessor_set_emulated_media(s.link, nullptr), 1);
  EXPECT_EQ(s.Last("Emulation.setEmulatedMedia").at("params"), value::parse(R"({"media":""})"));
}
