// The page's overrides, input events and gestures: each a call on the shared accessor, linked
// to this tab first, with the arguments passed on unchanged.
#include "browser/PageDom.h"

namespace Vorlane {

int PageDom::SetDeviceMetricsOverride(int width, int height, double deviceScaleFactor, int mobile, double scale,
                                      int screenWidth, int screenHeight, int positionX, int positionY, int fitWindow,
                                      const std::string& orientationType, int orientationAngle) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.SetDeviceMetricsOverride(width, height, deviceScaleFactor, mobile, scale, screenWidth, screenHeight,
                                             positionX, positionY, fitWindow, orientationType, orientationAngle);
  });
}

int PageDom::SetGeolocationOverride(double latitude, double longitude, double accuracy) {
  return Guarded(
      0, [&](PageAccessor& accessor) { return accessor.SetGeolocationOverride(latitude, longitude, accuracy); });
}

int PageDom::SetTouchEmulationEnabled(int enabled, const std::string& configuration) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.SetTouchEmulationEnabled(enabled, configuration); });
}

int PageDom::SetCpuThrottlingRate(double rate) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.SetCpuThrottlingRate(rate); });
}

int PageDom::DispatchKeyEvent(const std::string& type, int modifiers, int windowsVirtualKeyCode, int isKeypad,
                              int isSystemKey) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.DispatchKeyEvent(type, modifiers, windowsVirtualKeyCode, isKeypad, isSystemKey);
  });
}

int PageDom::DispatchKeyText(const std::string& type, int modifiers, const std::string& text, int isKeypad,
                             int isSystemKey) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.DispatchKeyText(type, modifiers, text, isKeypad, isSystemKey);
  });
}

int PageDom::DispatchMouseEvent(const std::string& type, int x, int y, int modifiers, const std::string& button,
                                int clickCount, int deltaX, int deltaY) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.DispatchMouseEvent(type, x, y, modifiers, button, clickCount, deltaX, deltaY);
  });
}

int PageDom::DispatchTouchEvent(const std::string& type, const std::vector<TouchPoint>& points, int modifiers) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.DispatchTouchEvent(type, points, modifiers); });
}

int PageDom::DispatchMouseDeltaEvent(const std::string& type, int x, int y, const std::string& button, double deltaX,
                                     double deltaY, int modifiers, int clickCount) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.DispatchMouseDeltaEvent(type, x, y, button, deltaX, deltaY, modifiers, clickCount);
  });
}

int PageDom::SynthesizePinchGesture(double x, double y, double scaleFactor, int relativeSpeed,
                                    const std::string& gestureSourceType) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.SynthesizePinchGesture(x, y, scaleFactor, relativeSpeed, gestureSourceType);
  });
}

int PageDom::SynthesizeScrollGesture(double x, double y, double xDistance, double yDistance, double xOverscroll,
                                     double yOverscroll, int preventFling, int speed,
                                     const std::string& gestureSourceType, int repeatCount, int repeatDelayMs) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.SynthesizeScrollGesture(x, y, xDistance, yDistance, xOverscroll, yOverscroll, preventFling, speed,
                                            gestureSourceType, repeatCount, repeatDelayMs);
  });
}

int PageDom::SynthesizeTapGesture(double x, double y, int duration, int tapCount,
                                  const std::string& gestureSourceType) {
  return Guarded(0, [&](PageAccessor& accessor) {
    return accessor.SynthesizeTapGesture(x, y, duration, tapCount, gestureSourceType);
  });
}

}  // namespace Vorlane
