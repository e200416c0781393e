// The tab-list readers: the bodies of /json/list and /json/new as the HTTP client hands them over
// (parsed as they came, with no rewrite: the browser's HTTP side writes plain UTF-8).
#include <cpprest/json.h>

#include "fuzz/FuzzKit.h"
#include "link/ReplyRecords.h"
#include "link/WireText.h"

namespace {

using web::json::value;

constexpr char16_t kHostPort[] = u"127.0.0.1:8888";

bool IsText(const value& object, const char* key) {
  return object.is_object() && object.has_field(key) && object.at(key).is_string();
}

std::u16string TextAt(const value& object, const char* key) { return Orvane::FromWire(object.at(key).as_string()); }

bool Listed(const chrome_struct_tab& tab, const value& element) {
  const std::u16string debuggerUrl = element.has_field("webSocketDebuggerUrl")
                                         ? TextAt(element, "webSocketDebuggerUrl")
                                         : u"ws://" + std::u16string(kHostPort) + u"/devtools/page/" + tab.id;
  return tab.description == TextAt(element, "description") && tab.id == TextAt(element, "id") &&
         tab.title == TextAt(element, "title") && tab.type == TextAt(element, "type") &&
         tab.url == TextAt(element, "url") && tab.webSocketDebuggerUrl == debuggerUrl &&
         tab.devtoolsFrontendUrl.empty();
}

bool ListableElement(const value& element) {
  for (const char* key : {"description", "id", "title", "type", "url"}) {
    if (!IsText(element, key)) return false;
  }
  return !element.has_field("webSocketDebuggerUrl") || IsText(element, "webSocketDebuggerUrl");
}

// Every element listed in order while each is whole; the first that is not ends the list there.
void TabList(const value& body) {
  chrome_struct_tabs list;
  bool whole = true;
  try {
    Orvane::ReadTabList(body, kHostPort, list);
  } catch (const web::json::json_exception&) {
    whole = false;
  }
  if (!body.is_array()) {
    FUZZ_CHECK(!whole && list.items.empty());
    return;
  }
  size_t listable = 0;
  while (listable < body.size() && ListableElement(body.at(listable))) ++listable;
  FUZZ_CHECK(whole == (listable == body.size()));
  FUZZ_CHECK(list.items.size() == listable);
  for (size_t i = 0; i < listable; ++i) FUZZ_CHECK(Listed(list.items[i], body.at(i)));
}

// All seven texts or a failure; the record is written in its field order up to the first missing one.
void NewTab(const value& body) {
  static constexpr const char* kFields[] = {"description", "devtoolsFrontendUrl", "id", "title", "type",
                                            "url",         "webSocketDebuggerUrl"};
  chrome_struct_tab tab;
  bool whole = true;
  try {
    Orvane::ReadNewTab(body, tab);
  } catch (const web::json::json_exception&) {
    whole = false;
  }
  const std::u16string* fields[] = {&tab.description, &tab.devtoolsFrontendUrl, &tab.id, &tab.title, &tab.type,
                                    &tab.url,         &tab.webSocketDebuggerUrl};
  size_t present = 0;
  while (present < 7 && IsText(body, kFields[present])) ++present;
  FUZZ_CHECK(whole == (present == 7));
  for (size_t i = 0; i < 7; ++i) FUZZ_CHECK(*fields[i] == (i < present ? TextAt(body, kFields[i]) : u""));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  value body;
  try {
    body = value::parse(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  TabList(body);
  NewTab(body);
  return 0;
}
