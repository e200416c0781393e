// Network commands of the link: user agent, blocked URLs, cache and cookies, the top frame's resources.
#include "link/BrovLink.h"
#include "link/Json.h"
#include "link/ReplyRecords.h"

namespace Orvane {
namespace {

using web::json::value;

// "result" → its own "result" as a boolean; absent or false gives 0.
int ReadAnswer(const value& reply) { return Json::FlagOf(Json::ObjectOf(reply, "result"), "result") ? 1 : 0; }

value TextArray(const std::vector<std::u16string>& texts) {
  value array = value::array(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) array[i] = Json::Text(texts[i]);
  return array;
}

}  // namespace

int BrovLink::SetUserAgentOverride(const char16_t* userAgent) {
  value params = Json::Object();
  params["userAgent"] = Json::Text(userAgent);
  return RunCommand(u"Network.setUserAgentOverride", &params);
}

int BrovLink::SetBlockedUrls(const std::vector<std::u16string>& urls) {
  if (!IsConnected() || urls.empty()) return 0;
  value params = Json::Object();
  params["urls"] = TextArray(urls);
  return RunCommand(u"Network.setBlockedURLs", &params);
}

int BrovLink::CanClearBrowserCache() { return RunCommand(u"Network.canClearBrowserCache", nullptr, ReadAnswer); }

int BrovLink::ClearBrowserCache() { return RunCommand(u"Network.clearBrowserCache", nullptr); }

int BrovLink::CanClearBrowserCookies() { return RunCommand(u"Network.canClearBrowserCookies", nullptr, ReadAnswer); }

int BrovLink::ClearBrowserCookies() { return RunCommand(u"Network.clearBrowserCookies", nullptr); }

int BrovLink::GetCookies(const char16_t* url, chrome_struct_cookies& list) {
  if (!IsConnected()) return 0;
  list.items.clear();
  value params = Json::Object();
  value urls = value::array(1);
  urls[0] = Json::Text(url);  // one element, also for an empty URL
  params["urls"] = urls;
  return RunCommand(u"Network.getCookies", &params, [&](const value& reply) { return ReadCookies(reply, list); });
}

int BrovLink::GetAllCookies(chrome_struct_cookies& list) {
  if (!IsConnected()) return 0;
  list.items.clear();
  return RunCommand(u"Network.getAllCookies", nullptr, [&](const value& reply) { return ReadCookies(reply, list); });
}

// The browser dropped "Network.deleteCookie" {cookieName, url} and answers it with an error
// that would count as success; "Network.deleteCookies" {name, url} is what it deletes by.
int BrovLink::DeleteCookie(const char16_t* cookieName, const char16_t* url) {
  value params = Json::Object();
  params["name"] = Json::Text(cookieName);
  params["url"] = Json::Text(url);
  return RunCommand(u"Network.deleteCookies", &params);
}

int BrovLink::SetCookie(const char16_t* url, const char16_t* name, const char16_t* value, const char16_t* domain,
                        const char16_t* path, int secure, int httpOnly) {
  web::json::value params = Json::Object();
  params["url"] = Json::Text(url);
  params["name"] = Json::Text(name);
  params["value"] = Json::Text(value);
  params["domain"] = Json::Text(domain);
  params["path"] = Json::Text(path);
  params["secure"] = Json::Flag(secure);
  params["httpOnly"] = Json::Flag(httpOnly);
  return RunCommand(u"Network.setCookie", &params);
}

// Only the top frame's resources: the frames below it are not visited, and the link's own
// frame records stay as they are although the command is the frame-tree request.
int BrovLink::GetResourceList(chrome_struct_resource_list& list) {
  if (!IsConnected()) return 0;
  list.items.clear();
  return RunCommand(u"Page.getResourceTree", nullptr, [&](const value& reply) { return ReadResources(reply, list); });
}

}  // namespace Orvane
