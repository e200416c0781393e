#include "link/BrovLink.h"
#include "link/Json.h"

// The Emulation domain: one command per member, every parameter always sent as given.
namespace Orvane {

using web::json::value;

int BrovLink::SetDeviceMetricsOverride(int width, int height, double deviceScaleFactor, int mobile, double scale,
                                       int screenWidth, int screenHeight, int positionX, int positionY, int fitWindow,
                                       const char16_t* orientationType, int orientationAngle) {
  value params = Json::Object();
  params["width"] = Json::Integer(width);
  params["height"] = Json::Integer(height);
  params["deviceScaleFactor"] = Json::Double(deviceScaleFactor);
  params["mobile"] = Json::Flag(mobile);
  params["scale"] = Json::Double(scale);
  params["screenWidth"] = Json::Integer(screenWidth);
  params["screenHeight"] = Json::Integer(screenHeight);
  params["positionX"] = Json::Integer(positionX);
  params["positionY"] = Json::Integer(positionY);
  // The caller's flag: the device presets pass 1, and a caller that passes 0 means it.
  params["fitWindow"] = Json::Flag(fitWindow);
  value orientation = Json::Object();
  orientation["type"] = Json::Text(orientationType);
  orientation["angle"] = Json::Integer(orientationAngle);
  params["screenOrientation"] = orientation;
  return RunCommand(u"Emulation.setDeviceMetricsOverride", &params);
}

int BrovLink::ClearDeviceMetricsOverride() { return RunCommand(u"Emulation.clearDeviceMetricsOverride", nullptr); }

int BrovLink::ForceViewport(double x, double y, double scale) {
  value params = Json::Object();
  params["x"] = Json::Double(x);
  params["y"] = Json::Double(y);
  params["scale"] = Json::Double(scale);
  return RunCommand(u"Emulation.forceViewport", &params);
}

int BrovLink::ResetViewport() { return RunCommand(u"Emulation.resetViewport", nullptr); }

int BrovLink::ResetPageScaleFactor() { return RunCommand(u"Emulation.resetPageScaleFactor", nullptr); }

int BrovLink::SetPageScaleFactor(double pageScaleFactor) {
  value params = Json::Object();
  params["pageScaleFactor"] = Json::Double(pageScaleFactor);
  return RunCommand(u"Emulation.setPageScaleFactor", &params);
}

int BrovLink::SetVisibleSize(int width, int height) {
  value params = Json::Object();
  params["width"] = Json::Integer(width);
  params["height"] = Json::Integer(height);
  return RunCommand(u"Emulation.setVisibleSize", &params);
}

int BrovLink::SetGeolocationOverride(double latitude, double longitude, double accuracy) {
  value params = Json::Object();
  params["latitude"] = Json::Double(latitude);
  params["longitude"] = Json::Double(longitude);
  params["accuracy"] = Json::Double(accuracy);
  return RunCommand(u"Emulation.setGeolocationOverride", &params);
}

int BrovLink::ClearGeolocationOverride() { return RunCommand(u"Emulation.clearGeolocationOverride", nullptr); }

int BrovLink::SetTouchEmulationEnabled(int enabled, const char16_t* configuration) {
  value params = Json::Object();
  params["enabled"] = Json::Flag(enabled);
  params["configuration"] = Json::Text(configuration);
  return RunCommand(u"Emulation.setEmitTouchEventsForMouse", &params);
}

int BrovLink::SetEmulatedMedia(const char16_t* media) {
  value params = Json::Object();
  params["media"] = Json::Text(media);
  return RunCommand(u"Emulation.setEmulatedMedia", &params);
}

int BrovLink::SetCpuThrottlingRate(double rate) {
  value params = Json::Object();
  params["rate"] = Json::Double(rate);
  return RunCommand(u"Emulation.setCPUThrottlingRate", &params);
}

int BrovLink::CanEmulate() {
  return RunCommand(u"Emulation.canEmulate", nullptr,
                    [](const value& reply) { return Json::FlagOf(Json::ObjectOf(reply, "result"), "result") ? 1 : 0; });
}

}  // namespace Orvane
