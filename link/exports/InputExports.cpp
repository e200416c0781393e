// Input commands and the touch-point lists they take.
#include <new>

#include "link/BrovLink.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/Guard.h"
#include "link/exports/TextIn.h"

using namespace Orvane::Exports;
using Orvane::BrovLink;

BROV_EXPORT int chrome_accessor_dispatch_key_event(chrome_page_link* link, const char* type, int modifiers,
                                                   const char* text, const char* unmodifiedText,
                                                   const char* keyIdentifier, const char* code, const char* key,
                                                   int windowsVirtualKeyCode, int nativeVirtualKeyCode, int autoRepeat,
                                                   int isKeypad, int isSystemKey) {
  return Guarded<int>(link, [&](BrovLink& l) {
    if (!Given(type)) return 0;
    return l.DispatchKeyEvent(ShortText(type).Text(), modifiers, OptionalText(text).Text(),
                              OptionalText(unmodifiedText).Text(), OptionalText(keyIdentifier).Text(),
                              OptionalText(code).Text(), OptionalText(key).Text(), windowsVirtualKeyCode,
                              nativeVirtualKeyCode, autoRepeat, isKeypad, isSystemKey);
  });
}

BROV_EXPORT int chrome_accessor_dispatch_mouse_event(chrome_page_link* link, const char* type, int x, int y,
                                                     int modifiers, const char* button, int clickCount, int deltaX,
                                                     int deltaY) {
  return Guarded<int>(link, [&](BrovLink& l) {
    if (!Given(type)) return 0;
    return l.DispatchMouseEvent(ShortText(type).Text(), x, y, modifiers, OptionalText(button).Text(), clickCount,
                                deltaX, deltaY);
  });
}

BROV_EXPORT int chrome_accessor_dispatch_touch_event(chrome_page_link* link, const char* type,
                                                     chrome_touch_points* points, int modifiers) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return Given(type) ? l.DispatchTouchEvent(ShortText(type).Text(), points, modifiers) : 0;
  });
}

BROV_EXPORT int chrome_accessor_emulate_touch_from_mouse_event(chrome_page_link* link, const char* type, int x, int y,
                                                               const char* button, double deltaX, double deltaY,
                                                               int modifiers, int clickCount) {
  return Guarded<int>(link, [&](BrovLink& l) {
    if (!Given(type)) return 0;
    return l.EmulateTouchFromMouseEvent(ShortText(type).Text(), x, y, OptionalText(button).Text(), deltaX, deltaY,
                                        modifiers, clickCount);
  });
}

BROV_EXPORT int chrome_accessor_synthesize_pinch_gesture(chrome_page_link* link, double x, double y, double scaleFactor,
                                                         int relativeSpeed, const char* gestureSourceType) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return l.SynthesizePinchGesture(x, y, scaleFactor, relativeSpeed, OptionalText(gestureSourceType).Text());
  });
}

BROV_EXPORT int chrome_accessor_synthesize_scroll_gesture(chrome_page_link* link, double x, double y, double xDistance,
                                                          double yDistance, double xOverscroll, double yOverscroll,
                                                          int preventFling, int speed, const char* gestureSourceType,
                                                          int repeatCount, int repeatDelayMs) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return l.SynthesizeScrollGesture(x, y, xDistance, yDistance, xOverscroll, yOverscroll, preventFling, speed,
                                     OptionalText(gestureSourceType).Text(), repeatCount, repeatDelayMs);
  });
}

BROV_EXPORT int chrome_accessor_synthesize_tap_gesture(chrome_page_link* link, double x, double y, int duration,
                                                       int tapCount, const char* gestureSourceType) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return l.SynthesizeTapGesture(x, y, duration, tapCount, OptionalText(gestureSourceType).Text());
  });
}

BROV_EXPORT chrome_touch_points* chrome_new_touch_points(void) { return new (std::nothrow) chrome_touch_points(); }

BROV_EXPORT int chrome_add_touch_point(chrome_touch_points* list, double x, double y, double radiusX, double radiusY,
                                       double rotationAngle, double force, double id) {
  Guarded(list, [&](chrome_touch_points& l) {
    l.points.push_back({x, y, radiusX, radiusY, rotationAngle, force, id});
  });
  return 0;
}

BROV_EXPORT void chrome_free_touch_points(chrome_touch_points* list) { delete list; }
