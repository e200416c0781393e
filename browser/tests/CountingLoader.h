#pragma once
// The platform's real loader, counting what the command table asks of it.
#include <atomic>
#include <string>

#include "platform/Loader.h"

namespace Vorlane::Testing {

class CountingLoader : public Platform::Loader {
 public:
  explicit CountingLoader(std::string firstDirectory) : Platform::Loader(std::move(firstDirectory)) {}

  void* Load(std::string_view declaredName) const override {
    ++loads;
    return Platform::Loader::Load(declaredName);
  }
  void* Find(void* module, const char* name) const override {
    ++finds;
    return Platform::Loader::Find(module, name);
  }
  void Release(void* module) const override {
    if (module != nullptr) ++releases;
    Platform::Loader::Release(module);
  }

  mutable std::atomic<int> loads{0};
  mutable std::atomic<int> finds{0};
  mutable std::atomic<int> releases{0};
};

}  // namespace Vorlane::Testing
