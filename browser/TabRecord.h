#pragma once
// The program's copy of one browser tab as the tab list reported it.
#include <string>

namespace Vorlane {

struct TabRecord {
  std::string description;
  std::string id;
  std::string title;
  std::string type;
  std::string webSocketDebuggerUrl;
  std::string url;
};

}  // namespace Vorlane
