// Where an element lies, how far the page is scrolled, and the device presets.
#include "browser/DevicePresets.h"
#include "browser/PageDom.h"
#include "platform/TextNumber.h"

namespace Vorlane {

PagePosition PageDom::EvaluatedPosition(const std::string& script, int contextId) {
  EvalRecord result;
  if (Evaluate(script, contextId, result) == 0 || result.textValue.empty()) return {};
  return PositionScripts::ReadPosition(result.textValue);
}

PagePosition PageDom::GetElementPagePosition(int contextId, std::string_view selector) {
  return EvaluatedPosition(PositionScripts::PagePositionScript(selector), contextId);
}

PagePosition PageDom::GetElementViewPosition(int contextId, std::string_view selector) {
  return EvaluatedPosition(PositionScripts::ViewPositionScript(selector), contextId);
}

int PageDom::GetScrollPosition(int contextId) {
  EvalRecord result;
  if (Evaluate(PositionScripts::ScrollPositionScript(), contextId, result) == 0) return 0;
  return Platform::ToInteger(result.textValue);
}

void PageDom::EmulateDevice(std::string_view deviceName, const std::string& orientationType, int orientationAngle) {
  const DevicePreset* preset = FindDevicePreset(deviceName);
  if (preset == nullptr) return;
  SetDeviceMetricsOverride(preset->viewportWidth, preset->viewportHeight, 1.0, 1, 1.0, preset->screenWidth,
                           preset->screenHeight, 0, 0, 1, orientationType, orientationAngle);
  SetUserAgentOverride(std::string(preset->userAgent));
}

}  // namespace Vorlane
