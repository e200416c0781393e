#pragma once
// Gives the calling thread a locale of its own with uselocale, so that a test changes the charset
// of no other thread (setlocale would change the whole process under the other tests).
#include <locale.h>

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

// Enters the locale for the rest of the test, or skips the test when it is missing.
#define USE_THREAD_LOCALE(variable, name)                                          \
  ThreadLocale variable(name);                                                     \
  if (!variable.Installed()) GTEST_SKIP() << "locale " << (name) << " is missing"
