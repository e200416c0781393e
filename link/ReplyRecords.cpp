#include "link/ReplyRecords.h"

#include <cmath>

#include "link/Json.h"

namespace Orvane {
namespace {

using web::json::value;

// Each read stands alone: a missing member or one of another kind leaves its field as it was.
void ReadRemoteObject(const value& object, chrome_struct_eval_result& result) {
  Json::TryTextOf(object, "className", result.className);
  Json::TryTextOf(object, "subtype", result.subtype);
  if (Json::TryTextOf(object, "type", result.type)) {
    if (result.type == u"string") {
      Json::TryTextOf(object, "value", result.textValue);
    } else if (result.type == u"number" && object.has_field("value") && object.at("value").is_number()) {
      result.numberValue = object.at("value").as_double();
    }
  }
  Json::TryTextOf(object, "description", result.description);
}

chrome_struct_cookie CookieOf(const value& element) {
  chrome_struct_cookie cookie;
  cookie.name = Json::TextOf(element, "name");
  cookie.value = Json::TextOf(element, "value");
  cookie.domain = Json::TextOf(element, "domain");
  cookie.path = Json::TextOf(element, "path");
  cookie.httpOnly = Json::FlagOf(element, "httpOnly") ? 1 : 0;
  cookie.secure = Json::FlagOf(element, "secure") ? 1 : 0;
  return cookie;
}

chrome_struct_resource ResourceOf(const value& element) {
  chrome_struct_resource resource;
  resource.url = Json::TextOf(element, "url");
  resource.type = Json::TextOf(element, "type");
  resource.mimeType = Json::TextOf(element, "mimeType");
  resource.contentSize = ContentSizeOf(element);
  return resource;
}

std::u16string TextOrEmpty(const char16_t* text) { return text ? text : u""; }

chrome_struct_tab ListedTab(const value& element, const char16_t* hostPort) {
  chrome_struct_tab tab;
  tab.description = Json::TextOf(element, "description");
  tab.id = Json::TextOf(element, "id");
  tab.title = Json::TextOf(element, "title");
  tab.type = Json::TextOf(element, "type");
  tab.url = Json::TextOf(element, "url");
  // A target that already has a DevTools client is listed without its debugger URL.
  if (element.is_object() && element.has_field("webSocketDebuggerUrl")) {
    tab.webSocketDebuggerUrl = Json::TextOf(element, "webSocketDebuggerUrl");
  } else {
    tab.webSocketDebuggerUrl = u"ws://" + TextOrEmpty(hostPort) + u"/devtools/page/" + tab.id;
  }
  return tab;
}

}  // namespace

int ReadEvaluation(const value& reply, chrome_struct_eval_result& result) {
  const value& outcome = Json::ObjectOf(reply, "result");
  // A thrown exception is an evaluation result: the remote object then describes the thrown value.
  result.exception = Json::OptionalOf(outcome, "exceptionDetails", value::Object) ? 1 : 0;
  ReadRemoteObject(Json::ObjectOf(outcome, "result"), result);
  return 1;
}

int ReadCookies(const value& reply, chrome_struct_cookies& list) {
  const value& cookies = Json::MemberOrNull(Json::MemberOrNull(reply, "result"), "cookies");
  for (const value& element : Json::ElementsOf(cookies)) list.items.push_back(CookieOf(element));
  return 1;
}

int ReadResources(const value& reply, chrome_struct_resource_list& list) {
  const value& tree = Json::MemberOrNull(Json::MemberOrNull(reply, "result"), "frameTree");
  for (const value& element : Json::ElementsOf(Json::MemberOrNull(tree, "resources")))
    list.items.push_back(ResourceOf(element));
  return 1;
}

// No value makes the conversion undefined: the wrap goes through fmod, not a cast of the double.
uint32_t ContentSizeOf(const value& element) {
  const web::json::number& n = Json::Member(element, "contentSize").as_number();
  if (n.is_integral())
    return static_cast<uint32_t>(n.is_uint64() ? n.to_uint64() : static_cast<uint64_t>(n.to_int64()));
  const double truncated = std::trunc(n.to_double());
  if (!std::isfinite(truncated)) return 0;
  const double wrapped = std::fmod(truncated, 4294967296.0);
  return static_cast<uint32_t>(static_cast<int64_t>(wrapped));
}

int ReadTabList(const value& body, const char16_t* hostPort, chrome_struct_tabs& list) {
  for (const value& element : body.as_array()) list.items.push_back(ListedTab(element, hostPort));
  return 1;
}

int ReadNewTab(const value& body, chrome_struct_tab& tab) {
  tab.description = Json::TextOf(body, "description");
  tab.devtoolsFrontendUrl = Json::TextOf(body, "devtoolsFrontendUrl");
  tab.id = Json::TextOf(body, "id");
  tab.title = Json::TextOf(body, "title");
  tab.type = Json::TextOf(body, "type");
  tab.url = Json::TextOf(body, "url");
  tab.webSocketDebuggerUrl = Json::TextOf(body, "webSocketDebuggerUrl");
  return 1;
}

}  // namespace Orvane
