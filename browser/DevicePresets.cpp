#include "browser/DevicePresets.h"

#include <array>

namespace Vorlane {
namespace {

constexpr std::string_view kGalaxyS5Agent =
    "Mozilla/5.0 (Linux; Android 5.0; SM-G900P Build/LRX21T) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/58.0.3029.110 Mobile Safari/537.36";
constexpr std::string_view kNexus5XAgent =
    "Mozilla/5.0 (Linux; Android 6.0; Nexus 5 Build/MRA58N) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/58.0.3029.110 Mobile Safari/537.36";
constexpr std::string_view kNexus6PAgent =
    "Mozilla/5.0 (Linux; Android 5.1.1; Nexus 6 Build/LYZ28E) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/58.0.3029.110 Mobile Safari/537.36";
constexpr std::string_view kIPhoneAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 9_1 like Mac OS X) AppleWebKit/601.1.46 (KHTML, like "
    "Gecko) Version/9.0 Mobile/13B143 Safari/601.1";
constexpr std::string_view kIPadAgent =
    "Mozilla/5.0 (iPad; CPU OS 9_1 like Mac OS X) AppleWebKit/601.1.46 (KHTML, like Gecko) "
    "Version/9.0 Mobile/13B143 Safari/601.1";

constexpr std::array<DevicePreset, 8> kPresets{{
    {"Samsung Galaxy S5", 360, 640, 360, 640, kGalaxyS5Agent},
    {"Google Nexus 5X", 412, 732, 412, 732, kNexus5XAgent},
    {"Google Nexus 6P", 412, 732, 412, 732, kNexus6PAgent},
    {"Apple IPhone 5", 320, 568, 320, 568, kIPhoneAgent},
    {"Apple IPhone 6", 375, 667, 375, 667, kIPhoneAgent},
    {"Apple IPhone 6 Plus", 414, 736, 414, 736, kIPhoneAgent},
    {"Apple IPad", 768, 1024, 768, 1024, kIPadAgent},
    {"Apple IPad Pro", 1024, 1366, 1024, 1366, kIPadAgent},
}};

}  // namespace

std::span<const DevicePreset> DevicePresets() { return kPresets; }

const DevicePreset* FindDevicePreset(std::string_view name) {
  for (const DevicePreset& preset : kPresets) {
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

}  // namespace Vorlane
