#include "platform/ClassicLocale.h"

namespace Platform {

locale_t ClassicLocale() noexcept {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
  return classic;
}

ClassicLocaleScope::ClassicLocaleScope() noexcept
    : previous_(ClassicLocale() == nullptr ? nullptr : uselocale(ClassicLocale())) {}

ClassicLocaleScope::~ClassicLocaleScope() {
  if (previous_ != nullptr) uselocale(previous_);
}

}  // namespace Platform
