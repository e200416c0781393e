// Emulation commands: arguments passed on in order, optional texts as the empty text.
#include "link/BrovLink.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/Guard.h"
#include "link/exports/TextIn.h"

using namespace Orvane::Exports;
using Orvane::BrovLink;

BROV_EXPORT int chrome_accessor_set_device_metrics_override(chrome_page_link* link, int width, int height,
                                                            double deviceScaleFactor, int mobile, double scale,
                                                            int screenWidth, int screenHeight, int positionX,
                                                            int positionY, int fitWindow, const char* orientationType,
                                                            int orientationAngle) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return l.SetDeviceMetricsOverride(width, height, deviceScaleFactor, mobile, scale, screenWidth, screenHeight,
                                      positionX, positionY, fitWindow, OptionalText(orientationType).Text(),
                                      orientationAngle);
  });
}

BROV_EXPORT int chrome_accessor_clear_device_metrics_override(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ClearDeviceMetricsOverride(); });
}

BROV_EXPORT int chrome_accessor_force_viewport(chrome_page_link* link, double x, double y, double scale) {
  return Guarded<int>(link, [&](BrovLink& l) { return l.ForceViewport(x, y, scale); });
}

BROV_EXPORT int chrome_accessor_reset_viewport(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ResetViewport(); });
}

BROV_EXPORT int chrome_accessor_reset_page_scale_factor(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ResetPageScaleFactor(); });
}

BROV_EXPORT int chrome_accessor_set_page_scale_factor(chrome_page_link* link, double pageScaleFactor) {
  return Guarded<int>(link, [&](BrovLink& l) { return l.SetPageScaleFactor(pageScaleFactor); });
}

BROV_EXPORT int chrome_accessor_set_visible_size(chrome_page_link* link, int width, int height) {
  return Guarded<int>(link, [&](BrovLink& l) { return l.SetVisibleSize(width, height); });
}

BROV_EXPORT int chrome_accessor_set_geolocation_override(chrome_page_link* link, double latitude, double longitude,
                                                         double accuracy) {
  return Guarded<int>(link, [&](BrovLink& l) { return l.SetGeolocationOverride(latitude, longitude, accuracy); });
}

BROV_EXPORT int chrome_accessor_clear_geolocation_override(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ClearGeolocationOverride(); });
}

BROV_EXPORT int chrome_accessor_set_touch_emulation_enabled(chrome_page_link* link, int enabled,
                                                            const char* configuration) {
  return Guarded<int>(
      link, [&](BrovLink& l) { return l.SetTouchEmulationEnabled(enabled, OptionalText(configuration).Text()); });
}

BROV_EXPORT int chrome_accessor_set_emulated_media(chrome_page_link* link, const char* media) {
  return Guarded<int>(link, [&](BrovLink& l) { return l.SetEmulatedMedia(OptionalText(media).Text()); });
}

BROV_EXPORT int chrome_acceessor_set_cpu_throttling_rate(chrome_page_link* link, double rate) {
  return Guarded<int>(link, [&](BrovLink& l) { return l.SetCpuThrottlingRate(rate); });
}

BROV_EXPORT int chrome_accessor_can_emulate(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.CanEmulate(); });
}
