#pragma once
// Switches the whole process to a locale for a scope, for tests whose texts are converted on
// threads they do not own (the walk's step threads inherit the process locale). The tests of
// one binary run one after another, so no other test converts meanwhile.
#include <locale.h>

#include <string>

namespace Vorlane::Testing {

class ProcessLocale {
 public:
  explicit ProcessLocale(const char* name) : previous_(setlocale(LC_ALL, nullptr)) {
    available_ = setlocale(LC_ALL, name) != nullptr;
  }
  ~ProcessLocale() { setlocale(LC_ALL, previous_.c_str()); }
  ProcessLocale(const ProcessLocale&) = delete;
  ProcessLocale& operator=(const ProcessLocale&) = delete;
  bool Available() const { return available_; }

 private:
  std::string previous_;
  bool available_ = false;
};

}  // namespace Vorlane::Testing
