#pragma once
// The records handed across the C boundary. Every text inside the library is UTF-16.
#include <cstdint>
#include <string>
#include <vector>

struct chrome_struct_frame {
  std::u16string id;
  std::u16string loaderId;
  std::u16string mimeType;
  std::u16string name;
  std::u16string parentId;
  std::u16string url;
};

struct chrome_struct_execution {
  int32_t contextId = 0;
  std::u16string frameId;
};

struct chrome_struct_tab {
  std::u16string description;
  std::u16string devtoolsFrontendUrl;
  std::u16string id;
  std::u16string title;
  std::u16string type;
  std::u16string url;
  std::u16string webSocketDebuggerUrl;
};

struct chrome_struct_tabs {
  std::vector<chrome_struct_tab> items;
};

struct chrome_struct_eval_result {
  std::u16string description;
  std::u16string type;
  std::u16string subtype;
  std::u16string className;
  std::u16string textValue;
  int32_t unread = 0;  // kept for the record's layout; no accessor reads it
  double numberValue = 0.0;
  int32_t exception = 0;
};

struct chrome_struct_cookie {
  std::u16string name;
  std::u16string value;
  std::u16string domain;
  std::u16string path;
  int32_t httpOnly = 0;
  int32_t secure = 0;
};

struct chrome_struct_cookies {
  std::vector<chrome_struct_cookie> items;
};

struct chrome_struct_resource {
  std::u16string url;
  std::u16string type;
  std::u16string mimeType;
  uint32_t contentSize = 0;
};

struct chrome_struct_resource_list {
  std::vector<chrome_struct_resource> items;
};

struct chrome_touch_point {
  double x = 0, y = 0, radiusX = 0, radiusY = 0, rotationAngle = 0, force = 0, id = 0;
};

struct chrome_touch_points {
  std::vector<chrome_touch_point> points;
};
