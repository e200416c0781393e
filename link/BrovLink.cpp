#include "link/BrovLink.h"

#include <cstdio>

namespace Orvane {

BrovLink::BrovLink(const char16_t* webSocketUrl) : mainFrame(nullptr), webSocketUrl(webSocketUrl ? webSocketUrl : u"") {
  mainFrame = KeepFrame({});
  AddRef();
}

BrovLink::~BrovLink() {
  Disconnect();
  // "对象销毁 " and a line feed, in GBK, whatever the locale.
  static const char kDestroyedLine[] = "\xB6\xD4\xCF\xF3\xCF\xFA\xBB\xD9\x20\x0A";
  std::fwrite(kDestroyedLine, 1, sizeof kDestroyedLine - 1, stdout);
  std::fflush(stdout);
}

void BrovLink::AddRef() { refCount.AddRef(); }

bool BrovLink::Release() {
  if (!refCount.Release()) return false;
  delete this;
  return true;
}

bool BrovLink::IsUnique() { return refCount.IsUnique(); }

}  // namespace Orvane
