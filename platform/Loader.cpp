#include "platform/Loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <utility>

namespace Platform {
namespace {

bool EndsWithDll(std::string_view name) {
  constexpr std::string_view kSuffix = ".dll";
  if (name.size() < kSuffix.size()) return false;
  std::string_view tail = name.substr(name.size() - kSuffix.size());
  for (size_t i = 0; i < kSuffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kSuffix[i]) return false;
  }
  return true;
}

// RTLD_NODELETE: a library's worker threads may outlive its last handle.
void* Open(const std::string& file) { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE); }

}  // namespace

std::string SharedObjectName(std::string_view declaredName) {
  size_t slash = declaredName.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? std::string_view() : declaredName.substr(0, slash + 1);
  std::string_view file = declaredName.substr(folder.size());
  if (EndsWithDll(file)) file.remove_suffix(4);
  std::string name(folder);
  name.append("lib").append(file).append(".so");
  return name;
}

std::string ProgramDirectory() {
  std::array<char, PATH_MAX> path{};
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  std::string program(path.data(), static_cast<size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

// Never destroyed, as the tables that use it may outlive every other object.
const Loader& Loader::Program() {
  static const Loader* loader = new Loader(ProgramDirectory());
  return *loader;
}

Loader::Loader(std::string firstDirectory) : firstDirectory_(std::move(firstDirectory)) {
  if (!firstDirectory_.empty() && firstDirectory_.back() != '/') firstDirectory_ += '/';
}

void* Loader::Load(std::string_view declaredName) const {
  std::string file = SharedObjectName(declaredName);
  if (file.find('/') != std::string::npos) return Open(file);
  void* module = firstDirectory_.empty() ? nullptr : Open(firstDirectory_ + file);
  return module != nullptr ? module : Open(file);
}

void* Loader::Find(void* module, const char* name) const { return module == nullptr ? nullptr : dlsym(module, name); }

void Loader::Release(void* module) const {
  if (module != nullptr) dlclose(module);
}

}  // namespace Platform
