#pragma once
// The browser's targets over its DevTools HTTP endpoints; no link object involved.
// hostPort is "host:port" without scheme. Every function reports failure as 0.
#include "link/Records.h"

namespace Orvane {

int GetTabs(const char16_t* hostPort, chrome_struct_tabs& list);
int GetTabCount(const char16_t* hostPort);
int NewTab(const char16_t* hostPort, const char16_t* url, chrome_struct_tab& tab);
int CloseTab(const char16_t* hostPort, const char16_t* id);
int ActivateTab(const char16_t* hostPort, const char16_t* id);

}  // namespace Orvane
