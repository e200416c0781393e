// The page link's life: start, close, flags, and giving references back.
#include "link/BrovLink.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/Guard.h"
#include "link/exports/TextIn.h"

using namespace Orvane::Exports;
using Orvane::BrovLink;

namespace {

// A connected link with the caller's one reference, or NULL; a link that fails to connect
// is destroyed before the caller could see it.
BrovLink* StartLink(const char* url) {
  if (!url || !*url) return nullptr;
  return Safely<BrovLink*>([&]() -> BrovLink* {
    const ShortText address(url);
    auto* link = new BrovLink(address.Text());
    if (link->Connect()) return link;
    link->Disconnect();
    link->Release();
    return nullptr;
  });
}

}  // namespace

BROV_EXPORT chrome_page_link* chrome_accessor_link_start2(const char* url) { return StartLink(url); }

BROV_EXPORT int chrome_accessor_link_start(const char* url, chrome_client_object* object) {
  return Guarded<int>(object, [&](chrome_client_object& client) {
    BrovLink* link = StartLink(url);
    if (!link) return 0;
    client.link = link;
    return 1;
  });
}

BROV_EXPORT void chrome_accessor_close(chrome_page_link* link) {
  Guarded(link, [](BrovLink& l) { l.Disconnect(); });
}

BROV_EXPORT int chrome_accessor_islinked(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.IsConnected(); });
}

BROV_EXPORT int chrome_accessor_isloading(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.IsLoading(); });
}

BROV_EXPORT void chrome_class_acccessor_free(chrome_page_link* link) {
  Guarded(link, [](BrovLink& l) { l.Release(); });
}
