// Every export with a NULL handle, and every NULL required text, gives 0, NULL or 0.0 and
// does nothing else: no command, no HTTP request, no out-parameter written.
#include <functional>
#include <string>
#include <vector>

#include "link/exports/tests/ExportTestKit.h"

using namespace Orvane::Testing;

namespace {

constexpr int kUntouched = -7;

struct Entry {
  const char* name;
  std::function<bool()> givesNothing;
};

void ExpectNothing(const std::vector<Entry>& entries, const int& len) {
  for (const Entry& e : entries) {
    EXPECT_TRUE(e.givesNothing()) << e.name;
    EXPECT_EQ(len, kUntouched) << e.name;
  }
}

}  // namespace

TEST(NullHandles, EveryExportGivesTheEmptyResult) {
  int len = kUntouched;
  int flag = kUntouched;
  chrome_page_link* const n = nullptr;
  chrome_struct_eval_result* result = nullptr;
  const std::vector<Entry> entries = {
      // Tab lists and records.
      {"chrome_get_tabs", [&] { return chrome_get_tabs(nullptr) == nullptr; }},
      {"chrome_get_tab_count", [&] { return chrome_get_tab_count(nullptr) == 0; }},
      {"chrome_new_tab", [&] { return chrome_new_tab(nullptr, "about:blank") == nullptr; }},
      {"chrome_close_tab", [&] { return chrome_close_tab(nullptr, "id") == 0; }},
      {"chrome_activate_tab", [&] { return chrome_activate_tab(nullptr, "id") == 0; }},
      {"chrome_struct_tabs_size", [&] { return chrome_struct_tabs_size(nullptr) == 0; }},
      {"chrome_struct_tabs_desc", [&] { return chrome_struct_tabs_desc(nullptr, 0, &len) == nullptr; }},
      {"chrome_struct_tabs_devtools", [&] { return chrome_struct_tabs_devtools(nullptr, 0, &len) == nullptr; }},
      {"chrome_struct_tabs_id", [&] { return chrome_struct_tabs_id(nullptr, 0, &len) == nullptr; }},
      {"chrome_struct_tabs_title", [&] { return chrome_struct_tabs_title(nullptr, 0, &len) == nullptr; }},
      {"chrome_struct_tabs_type", [&] { return chrome_struct_tabs_type(nullptr, 0, &len) == nullptr; }},
      {"chrome_struct_tabs_url", [&] { return chrome_struct_tabs_url(nullptr, 0, &len) == nullptr; }},
      {"chrome_struct_tabs_ws", [&] { return chrome_struct_tabs_ws(nullptr, 0, &len) == nullptr; }},
      {"chrome_struct_tabs_free", [&] { return chrome_struct_tabs_free(nullptr), true; }},
      {"chrome_struct_tab_desc", [&] { return chrome_struct_tab_desc(nullptr, &len) == nullptr; }},
      {"chrome_struct_tab_devtools", [&] { return chrome_struct_tab_devtools(nullptr, &len) == nullptr; }},
      {"chrome_struct_tab_id", [&] { return chrome_struct_tab_id(nullptr, &len) == nullptr; }},
      {"chrome_struct_tab_title", [&] { return chrome_struct_tab_title(nullptr, &len) == nullptr; }},
      {"chrome_struct_tab_type", [&] { return chrome_struct_tab_type(nullptr, &len) == nullptr; }},
      {"chrome_struct_tab_url", [&] { return chrome_struct_tab_url(nullptr, &len) == nullptr; }},
      {"chrome_struct_tab_ws", [&] { return chrome_struct_tab_ws(nullptr, &len) == nullptr; }},
      {"chrome_struct_tab_free", [&] { return chrome_struct_tab_free(nullptr), true; }},
      // The link's life.
      {"chrome_accessor_link_start2", [&] { return chrome_accessor_link_start2(nullptr) == nullptr; }},
      {"chrome_accessor_link_start", [&] { return chrome_accessor_link_start("ws://127.0.0.1:1/", nullptr) == 0; }},
      {"chrome_accessor_close", [&] { return chrome_accessor_close(n), true; }},
      {"chrome_accessor_islinked", [&] { return chrome_accessor_islinked(n) == 0; }},
      {"chrome_accessor_isloading", [&] { return chrome_accessor_isloading(n) == 0; }},
      {"chrome_class_acccessor_free", [&] { return chrome_class_acccessor_free(n), true; }},
      {"chrome_class_accessor_copy", [&] { return chrome_class_accessor_copy(nullptr) == nullptr; }},
      {"chrome_class_accessor_new", [&] { return chrome_class_accessor_new(nullptr), true; }},
      // Frames and contexts.
      {"chrome_accessor_get_main_frame", [&] { return chrome_accessor_get_main_frame(n) == nullptr; }},
      {"chrome_accessor_get_child_frame_count", [&] { return chrome_accessor_get_child_frame_count(n) == 0; }},
      {"chrome_accessor_get_child_frame", [&] { return chrome_accessor_get_child_frame(n, 0) == nullptr; }},
      {"chrome_accessor_get_execution_contextid_count",
       [&] { return chrome_accessor_get_execution_contextid_count(n) == 0; }},
      {"chrome_accessor_get_execution_contextid",
       [&] { return chrome_accessor_get_execution_contextid(n, 0) == nullptr; }},
      {"chrome_accessor_update_frame", [&] { return chrome_accessor_update_frame(n) == 0; }},
      {"chrome_struct_frame_id", [&] { return chrome_struct_frame_id(nullptr, &len) == nullptr; }},
      {"chrome_struct_frame_loaderid", [&] { return chrome_struct_frame_loaderid(nullptr, &len) == nullptr; }},
      {"chrome_struct_frame_mimetype", [&] { return chrome_struct_frame_mimetype(nullptr, &len) == nullptr; }},
      {"chrome_struct_frame_name", [&] { return chrome_struct_frame_name(nullptr, &len) == nullptr; }},
      {"chrome_struct_frame_parentid", [&] { return chrome_struct_frame_parentid(nullptr, &len) == nullptr; }},
      {"chrome_struct_frame_url", [&] { return chrome_struct_frame_url(nullptr, &len) == nullptr; }},
      {"chrome_struct_frame_free", [&] { return chrome_struct_frame_free(nullptr), true; }},
      {"chrome_struct_execution_contextid", [&] { return chrome_struct_execution_contextid(nullptr) == 0; }},
      {"chrome_struct_execution_frameid", [&] { return chrome_struct_execution_frameid(nullptr, &len) == nullptr; }},
      {"chrome_struct_execution_free", [&] { return chrome_struct_execution_free(nullptr), true; }},
      // Records.
      {"chrome_struct_eval_result_desc", [&] { return chrome_struct_eval_result_desc(nullptr, &len) == nullptr; }},
      {"chrome_struct_eval_result_type", [&] { return chrome_struct_eval_result_type(nullptr, &len) == nullptr; }},
      {"chrome_struct_eval_result_subtype",
       [&] { return chrome_struct_eval_result_subtype(nullptr, &len) == nullptr; }},
      {"chrome_struct_eval_result_classname",
       [&] { return chrome_struct_eval_result_classname(nullptr, &len) == nullptr; }},
      {"chrome_struct_eval_result_textvalue",
       [&] { return chrome_struct_eval_result_textvalue(nullptr, &len) == nullptr; }},
      {"chrome_struct_eval_result_numbervalue", [&] { return chrome_struct_eval_result_numbervalue(nullptr) == 0.0; }},
      {"chrome_struct_eval_result_exception", [&] { return chrome_struct_eval_result_exception(nullptr) == 0; }},
      {"chrome_struct_eval_result_free", [&] { return chrome_struct_eval_result_free(nullptr), true; }},
      {"chrome_struct_cookies_size", [&] { return chrome_struct_cookies_size(nullptr) == 0; }},
      {"chrome_struct_cookies_index", [&] { return chrome_struct_cookies_index(nullptr, 0) == nullptr; }},
      {"chrome_struct_cookies_free", [&] { return chrome_struct_cookies_free(nullptr), true; }},
      {"chrome_struct_cookie_name", [&] { return chrome_struct_cookie_name(nullptr, &len) == nullptr; }},
      {"chrome_struct_cookie_value", [&] { return chrome_struct_cookie_value(nullptr, &len) == nullptr; }},
      {"chrome_struct_cookie_domain", [&] { return chrome_struct_cookie_domain(nullptr, &len) == nullptr; }},
      {"chrome_struct_cookie_path", [&] { return chrome_struct_cookie_path(nullptr, &len) == nullptr; }},
      {"chrome_struct_cookie_httponly", [&] { return chrome_struct_cookie_httponly(nullptr) == 0; }},
      {"chrome_struct_cookie_secure", [&] { return chrome_struct_cookie_secure(nullptr) == 0; }},
      {"chrome_struct_resource_size", [&] { return chrome_struct_resource_size(nullptr) == 0; }},
      {"chrome_struct_resource_index", [&] { return chrome_struct_resource_index(nullptr, 0) == nullptr; }},
      {"chrome_struct_resource_free", [&] { return chrome_struct_resource_free(nullptr), true; }},
      {"chrome_struct_resource_url", [&] { return chrome_struct_resource_url(nullptr, &len) == nullptr; }},
      {"chrome_struct_resource_type", [&] { return chrome_struct_resource_type(nullptr, &len) == nullptr; }},
      {"chrome_struct_resource_mimetype", [&] { return chrome_struct_resource_mimetype(nullptr, &len) == nullptr; }},
      {"chrome_struct_resource_content_size", [&] { return chrome_struct_resource_content_size(nullptr) == 0; }},
      {"chrome_buffer_free", [&] { return chrome_buffer_free(nullptr), true; }},
      // Page commands.
      {"chrome_accessor_evaluate",
       [&] { return chrome_accessor_evaluate(n, "1", "g", 0, 0, 0, 0, 0, 0, 0, &result) == 0 && result == nullptr; }},
      {"chrome_accessor_release_group_name", [&] { return chrome_accessor_release_group_name(n, "g") == 0; }},
      {"chrome_accessor_navigate", [&] { return chrome_accessor_navigate(n, "about:blank", nullptr) == 0; }},
      {"chrome_accessor_reload", [&] { return chrome_accessor_reload(n, 1, nullptr) == 0; }},
      {"chrome_accessor_get_resource_content",
       [&] { return chrome_accessor_get_resource_content(n, "f", "u", &flag, &len) == nullptr && flag == kUntouched; }},
      {"chrome_accessor_set_document_content", [&] { return chrome_accessor_set_document_content(n, "f", "h") == 0; }},
      {"chrome_accessor_capture_screenshot",
       [&] { return chrome_accessor_capture_screenshot(n, "png", 80, 1, &len) == nullptr; }},
      // Emulation.
      {"chrome_accessor_set_device_metrics_override",
       [&] { return chrome_accessor_set_device_metrics_override(n, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, "", 0) == 0; }},
      {"chrome_accessor_clear_device_metrics_override",
       [&] { return chrome_accessor_clear_device_metrics_override(n) == 0; }},
      {"chrome_accessor_force_viewport", [&] { return chrome_accessor_force_viewport(n, 1, 1, 1) == 0; }},
      {"chrome_accessor_reset_viewport", [&] { return chrome_accessor_reset_viewport(n) == 0; }},
      {"chrome_accessor_reset_page_scale_factor", [&] { return chrome_accessor_reset_page_scale_factor(n) == 0; }},
      {"chrome_accessor_set_page_scale_factor", [&] { return chrome_accessor_set_page_scale_factor(n, 1) == 0; }},
      {"chrome_accessor_set_visible_size", [&] { return chrome_accessor_set_visible_size(n, 1, 1) == 0; }},
      {"chrome_accessor_set_geolocation_override",
       [&] { return chrome_accessor_set_geolocation_override(n, 1, 1, 1) == 0; }},
      {"chrome_accessor_clear_geolocation_override",
       [&] { return chrome_accessor_clear_geolocation_override(n) == 0; }},
      {"chrome_accessor_set_touch_emulation_enabled",
       [&] { return chrome_accessor_set_touch_emulation_enabled(n, 1, "mobile") == 0; }},
      {"chrome_accessor_set_emulated_media", [&] { return chrome_accessor_set_emulated_media(n, "print") == 0; }},
      {"chrome_acceessor_set_cpu_throttling_rate", [&] { return chrome_acceessor_set_cpu_throttling_rate(n, 2) == 0; }},
      {"chrome_accessor_can_emulate", [&] { return chrome_accessor_can_emulate(n) == 0; }},
      // Network.
      {"chrome_accessor_set_user_agent_override",
       [&] { return chrome_accessor_set_user_agent_override(n, "agent") == 0; }},
      {"chrome_accessor_set_blocked_urls", [&] { return chrome_accessor_set_blocked_urls(n, "a!") == 0; }},
      {"chrome_accessor_can_clear_browser_cache", [&] { return chrome_accessor_can_clear_browser_cache(n) == 0; }},
      {"chrome_accessor_clear_browser_cache", [&] { return chrome_accessor_clear_browser_cache(n) == 0; }},
      {"chrome_accessor_can_clear_browser_cookies", [&] { return chrome_accessor_can_clear_browser_cookies(n) == 0; }},
      {"chrome_accessor_clear_browser_cookies", [&] { return chrome_accessor_clear_browser_cookies(n) == 0; }},
      {"chrome_accessor_get_cookies", [&] { return chrome_accessor_get_cookies(n, "http://x/") == nullptr; }},
      {"chrome_accessor_get_all_cookies", [&] { return chrome_accessor_get_all_cookies(n) == nullptr; }},
      {"chrome_accessor_delete_cookie", [&] { return chrome_accessor_delete_cookie(n, "c", "http://x/") == 0; }},
      {"chrome_accessor_set_cookie",
       [&] { return chrome_accessor_set_cookie(n, "http://x/", "c", "v", "x", "/", 0, 0) == 0; }},
      {"chrome_accessor_get_resource_list", [&] { return chrome_accessor_get_resource_list(n) == nullptr; }},
      // Input.
      {"chrome_accessor_dispatch_key_event",
       [&] {
         return chrome_accessor_dispatch_key_event(n, "keyDown", 0, "a", "a", "", "KeyA", "a", 65, 65, 0, 0, 0) == 0;
       }},
      {"chrome_accessor_dispatch_mouse_event",
       [&] { return chrome_accessor_dispatch_mouse_event(n, "mouseMoved", 1, 1, 0, "", 0, 0, 0) == 0; }},
      {"chrome_accessor_dispatch_touch_event",
       [&] { return chrome_accessor_dispatch_touch_event(n, "touchStart", nullptr, 0) == 0; }},
      {"chrome_accessor_emulate_touch_from_mouse_event",
       [&] {
         return chrome_accessor_emulate_touch_from_mouse_event(n, "mousePressed", 1, 1, "left", 0, 0, 0, 1) == 0;
       }},
      {"chrome_accessor_synthesize_pinch_gesture",
       [&] { return chrome_accessor_synthesize_pinch_gesture(n, 1, 1, 2, 800, "") == 0; }},
      {"chrome_accessor_synthesize_scroll_gesture",
       [&] { return chrome_accessor_synthesize_scroll_gesture(n, 1, 1, 0, 10, 0, 0, 0, 800, "", 1, 0) == 0; }},
      {"chrome_accessor_synthesize_tap_gesture",
       [&] { return chrome_accessor_synthesize_tap_gesture(n, 1, 1, 50, 1, "") == 0; }},
      {"chrome_add_touch_point", [&] { return chrome_add_touch_point(nullptr, 1, 2, 3, 4, 5, 6, 7) == 0; }},
      {"chrome_free_touch_points", [&] { return chrome_free_touch_points(nullptr), true; }},
  };
  ExpectNothing(entries, len);
}

TEST(NullHandles, NullRequiredTextsSendNothing) {
  PeerLink s;
  ASSERT_NE(s.link, nullptr);
  const size_t sent = s.Sent();
  chrome_page_link* const l = s.link;
  const std::string address = s.peer.HostPort();
  int len = kUntouched;
  int flag = kUntouched;
  chrome_struct_eval_result* result = nullptr;
  chrome_client_object object{nullptr, nullptr};
  const std::vector<Entry> entries = {
      {"chrome_close_tab id", [&] { return chrome_close_tab(address.c_str(), nullptr) == 0; }},
      {"chrome_activate_tab id", [&] { return chrome_activate_tab(address.c_str(), nullptr) == 0; }},
      {"chrome_accessor_link_start2 empty", [&] { return chrome_accessor_link_start2("") == nullptr; }},
      {"chrome_accessor_link_start url",
       [&] { return chrome_accessor_link_start(nullptr, &object) == 0 && object.link == nullptr; }},
      {"chrome_accessor_link_start empty",
       [&] { return chrome_accessor_link_start("", &object) == 0 && object.link == nullptr; }},
      {"chrome_accessor_evaluate expression",
       [&] { return chrome_accessor_evaluate(l, nullptr, "g", 0, 0, 0, 0, 0, 0, 0, &result) == 0; }},
      {"chrome_accessor_evaluate group",
       [&] { return chrome_accessor_evaluate(l, "1", nullptr, 0, 0, 0, 0, 0, 0, 0, &result) == 0; }},
      {"chrome_accessor_evaluate out",
       [&] { return chrome_accessor_evaluate(l, "1", "g", 0, 0, 0, 0, 0, 0, 0, nullptr) == 0; }},
      {"chrome_accessor_release_group_name", [&] { return chrome_accessor_release_group_name(l, nullptr) == 0; }},
      {"chrome_accessor_navigate url", [&] { return chrome_accessor_navigate(l, nullptr, "http://r/") == 0; }},
      {"chrome_accessor_get_resource_content frameId",
       [&] { return chrome_accessor_get_resource_content(l, nullptr, "u", &flag, &len) == nullptr; }},
      {"chrome_accessor_get_resource_content url",
       [&] { return chrome_accessor_get_resource_content(l, "f", nullptr, &flag, &len) == nullptr; }},
      {"chrome_accessor_get_resource_content base64Encoded",
       [&] { return chrome_accessor_get_resource_content(l, "f", "u", nullptr, &len) == nullptr; }},
      {"chrome_accessor_set_document_content frameId",
       [&] { return chrome_accessor_set_document_content(l, nullptr, "<p>") == 0; }},
      {"chrome_accessor_set_document_content html",
       [&] { return chrome_accessor_set_document_content(l, "f", nullptr) == 0; }},
      {"chrome_accessor_capture_screenshot out_len",
       [&] { return chrome_accessor_capture_screenshot(l, "png", 80, 1, nullptr) == nullptr; }},
      {"chrome_accessor_get_cookies url", [&] { return chrome_accessor_get_cookies(l, nullptr) == nullptr; }},
      {"chrome_accessor_set_blocked_urls urls", [&] { return chrome_accessor_set_blocked_urls(l, nullptr) == 0; }},
      {"chrome_accessor_dispatch_key_event type",
       [&] { return chrome_accessor_dispatch_key_event(l, nullptr, 0, "a", "a", "", "", "", 0, 0, 0, 0, 0) == 0; }},
      {"chrome_accessor_dispatch_mouse_event type",
       [&] { return chrome_accessor_dispatch_mouse_event(l, nullptr, 1, 1, 0, "left", 1, 0, 0) == 0; }},
      {"chrome_accessor_dispatch_touch_event type",
       [&] { return chrome_accessor_dispatch_touch_event(l, nullptr, nullptr, 0) == 0; }},
      {"chrome_accessor_emulate_touch_from_mouse_event type",
       [&] { return chrome_accessor_emulate_touch_from_mouse_event(l, nullptr, 1, 1, "left", 0, 0, 0, 1) == 0; }},
  };
  ExpectNothing(entries, len);
  EXPECT_EQ(flag, kUntouched);
  EXPECT_EQ(s.Sent(), sent);
  EXPECT_TRUE(s.peer.HttpHits().empty());
}
