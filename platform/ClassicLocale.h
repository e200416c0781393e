#pragma once
// The "C" locale, for numbers that must read and print with "." whatever the locale says.
#include <locale.h>

namespace Platform {

// Made on first use and kept for the life of the process; nullptr if it could not be made.
locale_t ClassicLocale() noexcept;

// Lends the calling thread the "C" locale for as long as the object lives (snprintf has no _l form).
class ClassicLocaleScope {
 public:
  ClassicLocaleScope() noexcept;
  ClassicLocaleScope(const ClassicLocaleScope&) = delete;
  ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;
  ~ClassicLocaleScope();

 private:
  locale_t previous_;
};

}  // namespace Platform
