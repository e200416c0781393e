#pragma once
// Loads libraries by the names the program declares for them: "NAME.dll" is the shared object
// libNAME.so, looked for first in a given directory (the program's own, by default) and then by
// dlopen's ordinary search; a name with a '/' is loaded from that path alone. Callers keep the
// declared name for their messages. None of these throws.
#include <string>
#include <string_view>

namespace Platform {

// "BrovLink.dll" -> "libBrovLink.so", "kernel32" -> "libkernel32.so"; a path keeps its folder.
std::string SharedObjectName(std::string_view declaredName);

// The folder of the running program, ending in '/'; empty when it cannot be read.
std::string ProgramDirectory();

class Loader {
 public:
  // The program's loader, looking in the program's own folder first.
  static const Loader& Program();

  explicit Loader(std::string firstDirectory);
  virtual ~Loader() = default;

  // A module handle, or null when the library is missing or does not load. Every successful
  // load counts once more and is given back with Release; the code stays mapped after the last
  // release, since threads the library started may still run it.
  virtual void* Load(std::string_view declaredName) const;
  // The address that module exports under name, or null.
  virtual void* Find(void* module, const char* name) const;
  virtual void Release(void* module) const;

 private:
  std::string firstDirectory_;  // ends in '/', or empty for dlopen's search alone
};

}  // namespace Platform
