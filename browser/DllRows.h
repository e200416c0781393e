#pragma once
// The rows of the program's command table by name, and the C signature of each, as the program
// declares them for itself: it never includes the library's header nor links the library.
//
//   int n = Dll::Call<Dll::chrome_struct_tabs_size>(table, list);
//
// A row binds on its first call (DllCommandTable). Rows 0 to 15 (the system's process, timer
// and window functions) get their signatures and the platform functions they link to with the
// program that calls them; until then they are names in the table only.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "browser/DllCommandTable.h"
#include "platform/Guid.h"

namespace Vorlane::Dll {

// What the library hands out: opaque to the program, only ever passed back.
struct Link;
struct Tabs;
struct Tab;
struct Frame;
struct Execution;
struct EvalResult;
struct Cookies;
struct Cookie;
struct ResourceList;
struct Resource;
struct TouchPoints;

enum Row : int {
  OpenProcess,
  TerminateProcess,
  CloseHandle,
  GetCurrentProcessId,
  CreateWaitableTimerA,
  SetWaitableTimer,
  MsgWaitForMultipleObjects,
  CloseHandleAgain,  // the same function as CloseHandle, declared once more
  CreateProcessA,
  FindWindowExA,
  IsWindow,
  IsWindowVisible,
  GetWindowThreadProcessId,
  GetWindowTextLengthA,
  GetWindowTextA,
  GetClassNameA,
  chrome_get_tabs,
  chrome_struct_tabs_size,
  chrome_struct_tabs_desc,
  memcpy,
  chrome_buffer_free,
  chrome_struct_tabs_id,
  chrome_struct_tabs_title,
  chrome_struct_tabs_type,
  chrome_struct_tabs_url,
  chrome_struct_tabs_ws,
  chrome_struct_tabs_free,
  chrome_new_tab,
  chrome_struct_tab_desc,
  chrome_struct_tab_id,
  chrome_struct_tab_url,
  chrome_struct_tab_ws,
  chrome_struct_tab_type,
  chrome_struct_tab_title,
  chrome_struct_tab_free,
  chrome_close_tab,
  chrome_activate_tab,
  chrome_get_tab_count,
  chrome_accessor_link_start2,
  chrome_accessor_close,
  chrome_accessor_islinked,
  chrome_accessor_navigate,
  chrome_accessor_reload,
  chrome_accessor_get_resource_content,
  chrome_accessor_get_resource_list,
  chrome_struct_resource_size,
  chrome_struct_resource_index,
  chrome_struct_resource_url,
  chrome_struct_resource_type,
  chrome_struct_resource_mimetype,
  chrome_struct_resource_content_size,
  chrome_struct_resource_free,
  chrome_accessor_isloading,
  chrome_accessor_capture_screenshot,
  chrome_accessor_update_frame,
  chrome_accessor_get_child_frame_count,
  chrome_accessor_get_main_frame,
  chrome_struct_frame_id,
  chrome_struct_frame_mimetype,
  chrome_struct_frame_name,
  chrome_struct_frame_parentid,
  chrome_struct_frame_url,
  chrome_accessor_get_child_frame,
  chrome_accessor_get_execution_contextid_count,
  chrome_accessor_get_execution_contextid,
  chrome_struct_execution_frameid,
  chrome_struct_execution_contextid,
  CoCreateGuid,
  chrome_accessor_evaluate,
  chrome_struct_eval_result_desc,
  chrome_struct_eval_result_type,
  chrome_struct_eval_result_subtype,
  chrome_struct_eval_result_classname,
  chrome_struct_eval_result_textvalue,
  chrome_struct_eval_result_numbervalue,
  chrome_struct_eval_result_exception,
  chrome_struct_eval_result_free,
  chrome_accessor_release_group_name,
  chrome_accessor_clear_browser_cache,
  chrome_accessor_can_clear_browser_cookies,
  chrome_accessor_clear_browser_cookies,
  chrome_accessor_get_all_cookies,
  chrome_accessor_get_cookies,
  chrome_struct_cookies_size,
  chrome_struct_cookies_index,
  chrome_struct_cookie_name,
  chrome_struct_cookie_value,
  chrome_struct_cookie_domain,
  chrome_struct_cookie_path,
  chrome_struct_cookie_httponly,
  chrome_struct_cookies_free,
  chrome_accessor_set_cookie,
  chrome_accessor_delete_cookie,
  chrome_accessor_set_user_agent_override,
  chrome_accessor_set_device_metrics_override,
  chrome_accessor_set_geolocation_override,
  chrome_accessor_set_touch_emulation_enabled,
  chrome_acceessor_set_cpu_throttling_rate,
  chrome_accessor_dispatch_key_event,
  chrome_accessor_dispatch_mouse_event,
  chrome_new_touch_points,
  chrome_add_touch_point,
  chrome_accessor_dispatch_touch_event,
  chrome_free_touch_points,
  chrome_accessor_synthesize_pinch_gesture,
  chrome_accessor_synthesize_scroll_gesture,
  chrome_accessor_synthesize_tap_gesture,
  // Bound by the same rule beyond the fixed table.
  chrome_accessor_can_clear_browser_cache,
  chrome_class_acccessor_free,
};
static_assert(chrome_accessor_synthesize_tap_gesture == 106);
static_assert(chrome_class_acccessor_free + 1 == DllCommandTable::kRowCount);

// The C type of each row's function, and, for a row linked directly, the function itself.
template <int R>
struct Signature;

// The address that a row linked directly stands for; a library row has none.
template <int R>
void* LinkedAddress() {
  return nullptr;
}

// Calls row R with args, binding it first when this is its first call.
template <int R, class... Args>
auto Call(DllCommandTable& table, Args... args) {
  using Function = typename Signature<R>::Type;
  auto* function = reinterpret_cast<Function*>(table.Address(R, LinkedAddress<R>()));
  return function(args...);
}

#define VORLANE_DLL_ROW(row, ...) \
  template <>                     \
  struct Signature<row> {         \
    using Type = __VA_ARGS__;     \
  }

VORLANE_DLL_ROW(chrome_get_tabs, Tabs*(const char* address));
VORLANE_DLL_ROW(chrome_struct_tabs_size, int(Tabs* list));
VORLANE_DLL_ROW(chrome_struct_tabs_desc, char*(Tabs* list, unsigned int index, int* out_len));
VORLANE_DLL_ROW(memcpy, void*(void* destination, const void* source, size_t size));
VORLANE_DLL_ROW(chrome_buffer_free, void(char* buffer));
VORLANE_DLL_ROW(chrome_struct_tabs_id, char*(Tabs* list, unsigned int index, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tabs_title, char*(Tabs* list, unsigned int index, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tabs_type, char*(Tabs* list, unsigned int index, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tabs_url, char*(Tabs* list, unsigned int index, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tabs_ws, char*(Tabs* list, unsigned int index, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tabs_free, void(Tabs* list));
VORLANE_DLL_ROW(chrome_new_tab, Tab*(const char* address, const char* url));
VORLANE_DLL_ROW(chrome_struct_tab_desc, char*(Tab* tab, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tab_id, char*(Tab* tab, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tab_url, char*(Tab* tab, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tab_ws, char*(Tab* tab, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tab_type, char*(Tab* tab, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tab_title, char*(Tab* tab, int* out_len));
VORLANE_DLL_ROW(chrome_struct_tab_free, void(Tab* tab));
VORLANE_DLL_ROW(chrome_close_tab, int(const char* address, const char* id));
VORLANE_DLL_ROW(chrome_activate_tab, int(const char* address, const char* id));
VORLANE_DLL_ROW(chrome_get_tab_count, int(const char* address));
VORLANE_DLL_ROW(chrome_accessor_link_start2, Link*(const char* url));
VORLANE_DLL_ROW(chrome_accessor_close, void(Link* link));
VORLANE_DLL_ROW(chrome_accessor_islinked, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_navigate, int(Link* link, const char* url, const char* referrer));
VORLANE_DLL_ROW(chrome_accessor_reload, int(Link* link, int ignoreCache, const char* scriptToEvaluateOnLoad));
VORLANE_DLL_ROW(chrome_accessor_get_resource_content,
                char*(Link* link, const char* frameId, const char* url, int* base64Encoded, int* out_len));
VORLANE_DLL_ROW(chrome_accessor_get_resource_list, ResourceList*(Link* link));
VORLANE_DLL_ROW(chrome_struct_resource_size, int(ResourceList* list));
VORLANE_DLL_ROW(chrome_struct_resource_index, Resource*(ResourceList* list, unsigned int index));
VORLANE_DLL_ROW(chrome_struct_resource_url, char*(Resource* resource, int* out_len));
VORLANE_DLL_ROW(chrome_struct_resource_type, char*(Resource* resource, int* out_len));
VORLANE_DLL_ROW(chrome_struct_resource_mimetype, char*(Resource* resource, int* out_len));
VORLANE_DLL_ROW(chrome_struct_resource_content_size, int(Resource* resource));
VORLANE_DLL_ROW(chrome_struct_resource_free, void(ResourceList* list));
VORLANE_DLL_ROW(chrome_accessor_isloading, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_capture_screenshot,
                char*(Link* link, const char* format, int quality, int fromSurface, int* out_len));
VORLANE_DLL_ROW(chrome_accessor_update_frame, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_get_child_frame_count, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_get_main_frame, Frame*(Link* link));
VORLANE_DLL_ROW(chrome_struct_frame_id, char*(Frame* frame, int* out_len));
VORLANE_DLL_ROW(chrome_struct_frame_mimetype, char*(Frame* frame, int* out_len));
VORLANE_DLL_ROW(chrome_struct_frame_name, char*(Frame* frame, int* out_len));
VORLANE_DLL_ROW(chrome_struct_frame_parentid, char*(Frame* frame, int* out_len));
VORLANE_DLL_ROW(chrome_struct_frame_url, char*(Frame* frame, int* out_len));
VORLANE_DLL_ROW(chrome_accessor_get_child_frame, Frame*(Link* link, int index));
VORLANE_DLL_ROW(chrome_accessor_get_execution_contextid_count, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_get_execution_contextid, Execution*(Link* link, int index));
VORLANE_DLL_ROW(chrome_struct_execution_frameid, char*(Execution* context, int* out_len));
VORLANE_DLL_ROW(chrome_struct_execution_contextid, int(Execution* context));
VORLANE_DLL_ROW(CoCreateGuid, int32_t(Platform::GUID* guid));
VORLANE_DLL_ROW(chrome_accessor_evaluate,
                int(Link* link, const char* expression, const char* objectGroup, int includeCommandLineAPI, int silent,
                    int contextId, int returnByValue, int generatePreview, int userGesture, int awaitPromise,
                    EvalResult** out));
VORLANE_DLL_ROW(chrome_struct_eval_result_desc, char*(EvalResult* result, int* out_len));
VORLANE_DLL_ROW(chrome_struct_eval_result_type, char*(EvalResult* result, int* out_len));
VORLANE_DLL_ROW(chrome_struct_eval_result_subtype, char*(EvalResult* result, int* out_len));
VORLANE_DLL_ROW(chrome_struct_eval_result_classname, char*(EvalResult* result, int* out_len));
VORLANE_DLL_ROW(chrome_struct_eval_result_textvalue, char*(EvalResult* result, int* out_len));
VORLANE_DLL_ROW(chrome_struct_eval_result_numbervalue, double(EvalResult* result));
VORLANE_DLL_ROW(chrome_struct_eval_result_exception, int(EvalResult* result));
VORLANE_DLL_ROW(chrome_struct_eval_result_free, void(EvalResult* result));
VORLANE_DLL_ROW(chrome_accessor_release_group_name, int(Link* link, const char* objectGroup));
VORLANE_DLL_ROW(chrome_accessor_clear_browser_cache, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_can_clear_browser_cookies, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_clear_browser_cookies, int(Link* link));
VORLANE_DLL_ROW(chrome_accessor_get_all_cookies, Cookies*(Link* link));
VORLANE_DLL_ROW(chrome_accessor_get_cookies, Cookies*(Link* link, const char* url));
VORLANE_DLL_ROW(chrome_struct_cookies_size, int(Cookies* list));
VORLANE_DLL_ROW(chrome_struct_cookies_index, Cookie*(Cookies* list, unsigned int index));
VORLANE_DLL_ROW(chrome_struct_cookie_name, char*(Cookie* cookie, int* out_len));
VORLANE_DLL_ROW(chrome_struct_cookie_value, char*(Cookie* cookie, int* out_len));
VORLANE_DLL_ROW(chrome_struct_cookie_domain, char*(Cookie* cookie, int* out_len));
VORLANE_DLL_ROW(chrome_struct_cookie_path, char*(Cookie* cookie, int* out_len));
VORLANE_DLL_ROW(chrome_struct_cookie_httponly, int(Cookie* cookie));
VORLANE_DLL_ROW(chrome_struct_cookies_free, void(Cookies* list));
VORLANE_DLL_ROW(chrome_accessor_set_cookie, int(Link* link, const char* url, const char* name, const char* value,
                                                const char* domain, const char* path, int secure, int httpOnly));
VORLANE_DLL_ROW(chrome_accessor_delete_cookie, int(Link* link, const char* cookieName, const char* url));
VORLANE_DLL_ROW(chrome_accessor_set_user_agent_override, int(Link* link, const char* userAgent));
VORLANE_DLL_ROW(chrome_accessor_set_device_metrics_override,
                int(Link* link, int width, int height, double deviceScaleFactor, int mobile, double scale,
                    int screenWidth, int screenHeight, int positionX, int positionY, int fitWindow,
                    const char* orientationType, int orientationAngle));
VORLANE_DLL_ROW(chrome_accessor_set_geolocation_override,
                int(Link* link, double latitude, double longitude, double accuracy));
VORLANE_DLL_ROW(chrome_accessor_set_touch_emulation_enabled, int(Link* link, int enabled, const char* configuration));
VORLANE_DLL_ROW(chrome_acceessor_set_cpu_throttling_rate, int(Link* link, double rate));
VORLANE_DLL_ROW(chrome_accessor_dispatch_key_event,
                int(Link* link, const char* type, int modifiers, const char* text, const char* unmodifiedText,
                    const char* keyIdentifier, const char* code, const char* key, int windowsVirtualKeyCode,
                    int nativeVirtualKeyCode, int autoRepeat, int isKeypad, int isSystemKey));
VORLANE_DLL_ROW(chrome_accessor_dispatch_mouse_event, int(Link* link, const char* type, int x, int y, int modifiers,
                                                          const char* button, int clickCount, int deltaX, int deltaY));
VORLANE_DLL_ROW(chrome_new_touch_points, TouchPoints*());
VORLANE_DLL_ROW(chrome_add_touch_point, int(TouchPoints* list, double x, double y, double radiusX, double radiusY,
                                            double rotationAngle, double force, double id));
VORLANE_DLL_ROW(chrome_accessor_dispatch_touch_event,
                int(Link* link, const char* type, TouchPoints* points, int modifiers));
VORLANE_DLL_ROW(chrome_free_touch_points, void(TouchPoints* list));
VORLANE_DLL_ROW(chrome_accessor_synthesize_pinch_gesture, int(Link* link, double x, double y, double scaleFactor,
                                                              int relativeSpeed, const char* gestureSourceType));
VORLANE_DLL_ROW(chrome_accessor_synthesize_scroll_gesture,
                int(Link* link, double x, double y, double xDistance, double yDistance, double xOverscroll,
                    double yOverscroll, int preventFling, int speed, const char* gestureSourceType, int repeatCount,
                    int repeatDelayMs));
VORLANE_DLL_ROW(chrome_accessor_synthesize_tap_gesture,
                int(Link* link, double x, double y, int duration, int tapCount, const char* gestureSourceType));
VORLANE_DLL_ROW(chrome_accessor_can_clear_browser_cache, int(Link* link));
VORLANE_DLL_ROW(chrome_class_acccessor_free, void(Link* link));

#undef VORLANE_DLL_ROW

// The two rows of system libraries that the program links to directly.
template <>
inline void* LinkedAddress<memcpy>() {
  return reinterpret_cast<void*>(&::memcpy);
}
template <>
inline void* LinkedAddress<CoCreateGuid>() {
  return reinterpret_cast<void*>(&Platform::CoCreateGuid);
}

}  // namespace Vorlane::Dll
