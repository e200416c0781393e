#pragma once
// The program's own records of what a page link reports. Texts are 8-bit texts in the process
// locale's charset, owned by the record; a field the library leaves empty keeps its value.
#include <string>

namespace Vorlane {

// One frame of the page; the frame's loaderId is not kept.
struct FrameRecord {
  std::string id;
  std::string mimeType;
  std::string name;
  std::string url;
  std::string parentId;
  int contextId = -1;  // not read from the frame: the caller stores the frame's execution context here
};

struct ResourceRecord {
  std::string url;
  std::string type;
  std::string mimeType;
  int contentSize = 0;
};

// The outcome of one evaluation; callers start each evaluation with a fresh record.
struct EvalRecord {
  std::string description;
  std::string type;
  std::string subtype;
  std::string className;
  std::string textValue;
  int numberValue = 0;  // the reported number truncated toward zero
  int exception = 0;    // 1 when the expression threw
};

// The cookie's secure flag is not kept.
struct CookieRecord {
  std::string name;
  std::string value;
  std::string domain;
  std::string path;
  int httpOnly = 0;
};

// One point of a touch event, in the order the library takes them.
struct TouchPoint {
  double x = 0;
  double y = 0;
  double radiusX = 0;
  double radiusY = 0;
  double rotationAngle = 0;
  double force = 0;
  double id = 0;
};

}  // namespace Vorlane
