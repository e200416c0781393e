#pragma once
// Gives the calling thread a locale of its own with uselocale, so that a test changes the charset
// of no other thread (setlocale would change the whole process under the other tests). One object
// holds the locale for its scope, on the thread that made it; the test thread only.
#include <locale.h>

namespace Orvane::Testing {

class ThreadLocale {
 public:
  explicit ThreadLocale(const char* name) : locale_(newlocale(LC_ALL_MASK, name, nullptr)) {
    if (locale_ != nullptr) previous_ = uselocale(locale_);
  }
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;
  ~ThreadLocale() {
    if (locale_ == nullptr) return;
    uselocale(previous_);
    freelocale(locale_);
  }

  // False when the machine lacks the locale; the test then skips.
  bool Installed() const { return locale_ != nullptr; }

 private:
  locale_t locale_;
  locale_t previous_ = nullptr;
};

}  // namespace Orvane::Testing

// Enters the locale for the rest of the test, or skips the test when it is missing.
#define USE_THREAD_LOCALE(variable, name)         \
  ::Orvane::Testing::ThreadLocale variable(name); \
  if (!variable.Installed()) GTEST_SKIP() << "locale " << (name) << " is missing"
