#pragma once
// The phones and tablets that a page can be made to look like. Every preset is a mobile
// device at scale factor 1, page scale 1, screen position 0, 0, fit-window on.
#include <span>
#include <string_view>

namespace Vorlane {

struct DevicePreset {
  std::string_view name;
  int viewportWidth;
  int viewportHeight;
  int screenWidth;
  int screenHeight;
  std::string_view userAgent;
};

// In the order in which names are compared.
std::span<const DevicePreset> DevicePresets();

// The first preset whose name equals name byte for byte (case counts), or nullptr.
const DevicePreset* FindDevicePreset(std::string_view name);

}  // namespace Vorlane
