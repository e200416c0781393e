// The browser's tabs over its HTTP endpoints.
#include <memory>
#include <new>

#include "link/TargetDiscovery.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/Guard.h"
#include "link/exports/TextIn.h"

using namespace Orvane::Exports;

BROV_EXPORT chrome_struct_tabs* chrome_get_tabs(const char* address) {
  return Guarded<chrome_struct_tabs*>(address, [&](const char&) -> chrome_struct_tabs* {
    const ShortText hostPort(address);
    auto list = std::make_unique<chrome_struct_tabs>();
    return Orvane::GetTabs(hostPort.Text(), *list) ? list.release() : nullptr;
  });
}

BROV_EXPORT int chrome_get_tab_count(const char* address) {
  return Guarded<int>(address, [&](const char&) { return Orvane::GetTabCount(ShortText(address).Text()); });
}

BROV_EXPORT chrome_struct_tab* chrome_new_tab(const char* address, const char* url) {
  return Guarded<chrome_struct_tab*>(address, [&](const char&) -> chrome_struct_tab* {
    const ShortText hostPort(address);
    const OptionalText target(url);
    auto tab = std::make_unique<chrome_struct_tab>();
    return Orvane::NewTab(hostPort.Text(), target.Text(), *tab) ? tab.release() : nullptr;
  });
}

BROV_EXPORT int chrome_close_tab(const char* address, const char* id) {
  return Guarded<int>(address, [&](const char&) {
    return Given(id) ? Orvane::CloseTab(ShortText(address).Text(), ShortText(id).Text()) : 0;
  });
}

BROV_EXPORT int chrome_activate_tab(const char* address, const char* id) {
  return Guarded<int>(address, [&](const char&) {
    return Given(id) ? Orvane::ActivateTab(ShortText(address).Text(), ShortText(id).Text()) : 0;
  });
}
