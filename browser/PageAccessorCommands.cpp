// The accessor's cache, cookie, override, input and gesture methods: each one library call
// (cookies and touch events a few) inside the locking frame.
#include <climits>
#include <cmath>

#include "browser/LibraryList.h"
#include "browser/LibraryText.h"
#include "browser/LockedLink.h"
#include "browser/PageAccessor.h"

namespace Vorlane {
namespace {

void CopyCookie(DllCommandTable& table, Dll::Cookie* cookie, CookieRecord& record) {
  CopyLibraryText<Dll::chrome_struct_cookie_name>(table, record.name, cookie);
  CopyLibraryText<Dll::chrome_struct_cookie_value>(table, record.value, cookie);
  CopyLibraryText<Dll::chrome_struct_cookie_domain>(table, record.domain, cookie);
  CopyLibraryText<Dll::chrome_struct_cookie_path>(table, record.path, cookie);
  record.httpOnly = Dll::Call<Dll::chrome_struct_cookie_httponly>(table, cookie);
}

// Toward zero; a delta beyond the integers (or not a number) is held at their ends (or 0).
int WheelDelta(double delta) {
  if (std::isnan(delta)) return 0;
  if (delta >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (delta <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(delta);
}

}  // namespace

int PageAccessor::CanClearBrowserCache() { return LinkedCall<Dll::chrome_accessor_can_clear_browser_cache>(0); }

int PageAccessor::ClearBrowserCache() { return LinkedCall<Dll::chrome_accessor_clear_browser_cache>(0); }

int PageAccessor::CanClearBrowserCookies() { return LinkedCall<Dll::chrome_accessor_can_clear_browser_cookies>(0); }

int PageAccessor::ClearBrowserCookies() { return LinkedCall<Dll::chrome_accessor_clear_browser_cookies>(0); }

int PageAccessor::GetCookies(const std::string& url, std::vector<CookieRecord>& cookies) {
  LockedLink link(lock_, link_);
  if (!link) return 0;
  Dll::Cookies* list = url.empty() ? Dll::Call<Dll::chrome_accessor_get_all_cookies>(table_, link.get())
                                   : Dll::Call<Dll::chrome_accessor_get_cookies>(table_, link.get(), url.c_str());
  if (list == nullptr) return 0;
  return TakeLibraryList<Dll::chrome_struct_cookies_size, Dll::chrome_struct_cookies_index,
                         Dll::chrome_struct_cookies_free>(table_, list, cookies, CopyCookie);
}

int PageAccessor::SetCookie(const std::string& url, const std::string& name, const std::string& value,
                            const std::string& domain, const std::string& path, int httpOnly) {
  constexpr int kNeverSecure = 0;
  return LinkedCall<Dll::chrome_accessor_set_cookie>(0, url.c_str(), name.c_str(), value.c_str(), domain.c_str(),
                                                     path.c_str(), kNeverSecure, httpOnly);
}

int PageAccessor::DeleteCookie(const std::string& url, const std::string& name) {
  // The export takes the name first.
  return LinkedCall<Dll::chrome_accessor_delete_cookie>(0, name.c_str(), url.c_str());
}

int PageAccessor::SetUserAgentOverride(const std::string& userAgent) {
  return LinkedCall<Dll::chrome_accessor_set_user_agent_override>(0, userAgent.c_str());
}

int PageAccessor::SetDeviceMetricsOverride(int width, int height, double deviceScaleFactor, int mobile, double scale,
                                           int screenWidth, int screenHeight, int positionX, int positionY,
                                           int fitWindow, const std::string& orientationType, int orientationAngle) {
  return LinkedCall<Dll::chrome_accessor_set_device_metrics_override>(
      0, width, height, deviceScaleFactor, mobile, scale, screenWidth, screenHeight, positionX, positionY, fitWindow,
      orientationType.c_str(), orientationAngle);
}

int PageAccessor::SetGeolocationOverride(double latitude, double longitude, double accuracy) {
  return LinkedCall<Dll::chrome_accessor_set_geolocation_override>(0, latitude, longitude, accuracy);
}

int PageAccessor::SetTouchEmulationEnabled(int enabled, const std::string& configuration) {
  return LinkedCall<Dll::chrome_accessor_set_touch_emulation_enabled>(0, enabled, configuration.c_str());
}

int PageAccessor::SetCpuThrottlingRate(double rate) {
  return LinkedCall<Dll::chrome_acceessor_set_cpu_throttling_rate>(0, rate);
}

int PageAccessor::DispatchKeyEvent(const std::string& type, int modifiers, int windowsVirtualKeyCode, int isKeypad,
                                   int isSystemKey) {
  return LinkedCall<Dll::chrome_accessor_dispatch_key_event>(0, type.c_str(), modifiers, "", "", "", "", "",
                                                             windowsVirtualKeyCode, 0, 0, isKeypad, isSystemKey);
}

int PageAccessor::DispatchKeyText(const std::string& type, int modifiers, const std::string& text, int isKeypad,
                                  int isSystemKey) {
  return LinkedCall<Dll::chrome_accessor_dispatch_key_event>(0, type.c_str(), modifiers, text.c_str(), "", "", "", "",
                                                             0, 0, 0, isKeypad, isSystemKey);
}

int PageAccessor::DispatchMouseEvent(const std::string& type, int x, int y, int modifiers, const std::string& button,
                                     int clickCount, int deltaX, int deltaY) {
  return LinkedCall<Dll::chrome_accessor_dispatch_mouse_event>(0, type.c_str(), x, y, modifiers, button.c_str(),
                                                               clickCount, deltaX, deltaY);
}

int PageAccessor::DispatchTouchEvent(const std::string& type, const std::vector<TouchPoint>& points, int modifiers) {
  LockedLink link(lock_, link_);
  if (!link) return 0;
  Dll::TouchPoints* list = Dll::Call<Dll::chrome_new_touch_points>(table_);
  for (const TouchPoint& point : points) {
    Dll::Call<Dll::chrome_add_touch_point>(table_, list, point.x, point.y, point.radiusX, point.radiusY,
                                           point.rotationAngle, point.force, point.id);
  }
  int result = Dll::Call<Dll::chrome_accessor_dispatch_touch_event>(table_, link.get(), type.c_str(), list, modifiers);
  Dll::Call<Dll::chrome_free_touch_points>(table_, list);
  return result;
}

int PageAccessor::DispatchMouseDeltaEvent(const std::string& type, int x, int y, const std::string& button,
                                          double deltaX, double deltaY, int modifiers, int clickCount) {
  return DispatchMouseEvent(type, x, y, modifiers, button, clickCount, WheelDelta(deltaX), WheelDelta(deltaY));
}

int PageAccessor::SynthesizePinchGesture(double x, double y, double scaleFactor, int relativeSpeed,
                                         const std::string& gestureSourceType) {
  return LinkedCall<Dll::chrome_accessor_synthesize_pinch_gesture>(0, x, y, scaleFactor, relativeSpeed,
                                                                   gestureSourceType.c_str());
}

int PageAccessor::SynthesizeScrollGesture(double x, double y, double xDistance, double yDistance, double xOverscroll,
                                          double yOverscroll, int preventFling, int speed,
                                          const std::string& gestureSourceType, int repeatCount, int repeatDelayMs) {
  return LinkedCall<Dll::chrome_accessor_synthesize_scroll_gesture>(
      0, x, y, xDistance, yDistance, xOverscroll, yOverscroll, preventFling, speed, gestureSourceType.c_str(),
      repeatCount, repeatDelayMs);
}

int PageAccessor::SynthesizeTapGesture(double x, double y, int duration, int tapCount,
                                       const std::string& gestureSourceType) {
  return LinkedCall<Dll::chrome_accessor_synthesize_tap_gesture>(0, x, y, duration, tapCount,
                                                                 gestureSourceType.c_str());
}

}  // namespace Vorlane
