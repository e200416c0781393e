// Network commands, cookie lists and the resource list.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "link/BrovLink.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/Guard.h"
#include "link/exports/TextIn.h"

using namespace Orvane::Exports;
using Orvane::BrovLink;

namespace {

// Each URL of the caller's list ends with '!'; a list without any '!' is one URL, and text
// after the last '!' is not used. A piece that cannot be converted refuses the whole list.
std::vector<std::u16string> SplitBlockedUrls(const char* urls) {
  std::vector<std::u16string> pieces;
  auto add = [&](const char* start, size_t length) { pieces.emplace_back(LongText(start, length).Text()); };
  const char* start = urls;
  for (const char* end = std::strchr(start, '!'); end; end = std::strchr(start, '!')) {
    add(start, static_cast<size_t>(end - start));
    start = end + 1;
  }
  if (pieces.empty()) add(urls, std::strlen(urls));
  return pieces;
}

// A list that the operation fills: handed out on 1, destroyed on 0.
template <class List, class Fill>
List* FilledList(Fill&& fill) {
  auto list = std::make_unique<List>();
  return fill(*list) ? list.release() : nullptr;
}

}  // namespace

BROV_EXPORT int chrome_accessor_set_user_agent_override(chrome_page_link* link, const char* userAgent) {
  return Guarded<int>(link, [&](BrovLink& l) { return l.SetUserAgentOverride(ShortText(userAgent).Text()); });
}

BROV_EXPORT int chrome_accessor_set_blocked_urls(chrome_page_link* link, const char* urls) {
  return Guarded<int>(link, [&](BrovLink& l) { return Given(urls) ? l.SetBlockedUrls(SplitBlockedUrls(urls)) : 0; });
}

BROV_EXPORT int chrome_accessor_can_clear_browser_cache(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.CanClearBrowserCache(); });
}

BROV_EXPORT int chrome_accessor_clear_browser_cache(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ClearBrowserCache(); });
}

BROV_EXPORT int chrome_accessor_can_clear_browser_cookies(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.CanClearBrowserCookies(); });
}

BROV_EXPORT int chrome_accessor_clear_browser_cookies(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ClearBrowserCookies(); });
}

BROV_EXPORT chrome_struct_cookies* chrome_accessor_get_cookies(chrome_page_link* link, const char* url) {
  return Guarded<chrome_struct_cookies*>(link, [&](BrovLink& l) -> chrome_struct_cookies* {
    if (!Given(url)) return nullptr;
    const ShortText address(url);
    return FilledList<chrome_struct_cookies>(
        [&](chrome_struct_cookies& list) { return l.GetCookies(address.Text(), list); });
  });
}

BROV_EXPORT chrome_struct_cookies* chrome_accessor_get_all_cookies(chrome_page_link* link) {
  return Guarded<chrome_struct_cookies*>(link, [](BrovLink& l) {
    return FilledList<chrome_struct_cookies>([&](chrome_struct_cookies& list) { return l.GetAllCookies(list); });
  });
}

BROV_EXPORT int chrome_accessor_delete_cookie(chrome_page_link* link, const char* cookieName, const char* url) {
  return Guarded<int>(link,
                      [&](BrovLink& l) { return l.DeleteCookie(ShortText(cookieName).Text(), ShortText(url).Text()); });
}

BROV_EXPORT int chrome_accessor_set_cookie(chrome_page_link* link, const char* url, const char* name, const char* value,
                                           const char* domain, const char* path, int secure, int httpOnly) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return l.SetCookie(ShortText(url).Text(), ShortText(name).Text(), ShortText(value).Text(), ShortText(domain).Text(),
                       ShortText(path).Text(), secure, httpOnly);
  });
}

BROV_EXPORT chrome_struct_resource_list* chrome_accessor_get_resource_list(chrome_page_link* link) {
  return Guarded<chrome_struct_resource_list*>(link, [](BrovLink& l) {
    return FilledList<chrome_struct_resource_list>(
        [&](chrome_struct_resource_list& list) { return l.GetResourceList(list); });
  });
}
