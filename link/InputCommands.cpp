#include <chrono>
#include <cstdint>

#include "link/BrovLink.h"
#include "link/Json.h"

// The Input domain: one command per member, every parameter always sent as given.
namespace Orvane {

using web::json::value;

namespace {

// The calendar time in whole seconds since 1970, cut to its low 32 bits.
value Timestamp() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return value::number(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

value TouchPoint(const chrome_touch_point& point) {
  value object = Json::Object();
  object["x"] = Json::Double(point.x);
  object["y"] = Json::Double(point.y);
  object["radiusX"] = Json::Double(point.radiusX);
  object["radiusY"] = Json::Double(point.radiusY);
  object["rotationAngle"] = Json::Double(point.rotationAngle);
  object["force"] = Json::Double(point.force);
  object["id"] = Json::Double(point.id);
  return object;
}

value TouchPoints(const chrome_touch_points* list) {
  const size_t count = list ? list->points.size() : 0;
  value array = value::array(count);
  for (size_t i = 0; i < count; ++i) array[i] = TouchPoint(list->points[i]);
  return array;
}

}  // namespace

int BrovLink::DispatchKeyEvent(const char16_t* type, int modifiers, const char16_t* text,
                               const char16_t* unmodifiedText, const char16_t* keyIdentifier, const char16_t* code,
                               const char16_t* key, int windowsVirtualKeyCode, int nativeVirtualKeyCode, int autoRepeat,
                               int isKeypad, int isSystemKey) {
  value params = Json::Object();
  params["type"] = Json::Text(type);
  params["modifiers"] = Json::Integer(modifiers);
  params["timestamp"] = Timestamp();
  params["text"] = Json::Text(text);
  params["unmodifiedText"] = Json::Text(unmodifiedText);
  params["keyIdentifier"] = Json::Text(keyIdentifier);
  params["code"] = Json::Text(code);
  params["key"] = Json::Text(key);
  params["windowsVirtualKeyCode"] = Json::Integer(windowsVirtualKeyCode);
  params["nativeVirtualKeyCode"] = Json::Integer(nativeVirtualKeyCode);
  params["autoRepeat"] = Json::Flag(autoRepeat);
  params["isKeypad"] = Json::Flag(isKeypad);
  params["isSystemKey"] = Json::Flag(isSystemKey);
  return RunCommand(u"Input.dispatchKeyEvent", &params);
}

int BrovLink::DispatchMouseEvent(const char16_t* type, int x, int y, int modifiers, const char16_t* button,
                                 int clickCount, int deltaX, int deltaY) {
  value params = Json::Object();
  params["type"] = Json::Text(type);
  params["x"] = Json::Integer(x);
  params["y"] = Json::Integer(y);
  params["modifiers"] = Json::Integer(modifiers);
  params["timestamp"] = Timestamp();
  params["button"] = Json::Text(button);
  params["clickCount"] = Json::Integer(clickCount);
  params["deltaX"] = Json::Integer(deltaX);
  params["deltaY"] = Json::Integer(deltaY);
  return RunCommand(u"Input.dispatchMouseEvent", &params);
}

int BrovLink::DispatchTouchEvent(const char16_t* type, const chrome_touch_points* touchPoints, int modifiers) {
  value params = Json::Object();
  params["type"] = Json::Text(type);
  params["touchPoints"] = TouchPoints(touchPoints);
  params["modifiers"] = Json::Integer(modifiers);
  params["timestamp"] = Timestamp();
  return RunCommand(u"Input.dispatchTouchEvent", &params);
}

int BrovLink::EmulateTouchFromMouseEvent(const char16_t* type, int x, int y, const char16_t* button, double deltaX,
                                         double deltaY, int modifiers, int clickCount) {
  value params = Json::Object();
  params["type"] = Json::Text(type);
  params["x"] = Json::Integer(x);
  params["y"] = Json::Integer(y);
  params["timestamp"] = Timestamp();
  params["button"] = Json::Text(button);
  params["deltaX"] = Json::Double(deltaX);
  params["deltaY"] = Json::Double(deltaY);
  params["modifiers"] = Json::Integer(modifiers);
  params["clickCount"] = Json::Integer(clickCount);
  return RunCommand(u"Input.emulateTouchFromMouseEvent", &params);
}

int BrovLink::SynthesizePinchGesture(double x, double y, double scaleFactor, int relativeSpeed,
                                     const char16_t* gestureSourceType) {
  value params = Json::Object();
  params["x"] = Json::Double(x);
  params["y"] = Json::Double(y);
  params["scaleFactor"] = Json::Double(scaleFactor);
  params["relativeSpeed"] = Json::Integer(relativeSpeed);
  params["gestureSourceType"] = Json::Text(gestureSourceType);
  return RunCommand(u"Input.synthesizePinchGesture", &params);
}

int BrovLink::SynthesizeScrollGesture(double x, double y, double xDistance, double yDistance, double xOverscroll,
                                      double yOverscroll, int preventFling, int speed,
                                      const char16_t* gestureSourceType, int repeatCount, int repeatDelayMs) {
  value params = Json::Object();
  params["x"] = Json::Double(x);
  params["y"] = Json::Double(y);
  params["xDistance"] = Json::Double(xDistance);
  params["yDistance"] = Json::Double(yDistance);
  params["xOverscroll"] = Json::Double(xOverscroll);
  params["yOverscroll"] = Json::Double(yOverscroll);
  params["preventFling"] = Json::Flag(preventFling);
  params["speed"] = Json::Integer(speed);
  params["gestureSourceType"] = Json::Text(gestureSourceType);
  params["repeatCount"] = Json::Integer(repeatCount);
  params["repeatDelayMs"] = Json::Integer(repeatDelayMs);
  return RunCommand(u"Input.synthesizeScrollGesture", &params);
}

int BrovLink::SynthesizeTapGesture(double x, double y, int duration, int tapCount, const char16_t* gestureSourceType) {
  value params = Json::Object();
  params["x"] = Json::Double(x);
  params["y"] = Json::Double(y);
  params["duration"] = Json::Integer(duration);
  params["tapCount"] = Json::Integer(tapCount);
  params["gestureSourceType"] = Json::Text(gestureSourceType);
  return RunCommand(u"Input.synthesizeTapGesture", &params);
}

}  // namespace Orvane
