#pragma once
// The program's one table of bound functions: each row names a library as declared and a
// function by its exported name. A row binds on its first call and keeps its address (and the
// module handle it obtained) for every later call; a library that is never needed is never
// loaded. A library or function that cannot be found ends the program with an error box and
// exit code -1. Rows of the system libraries are linked directly to the platform's functions.
//
// Binding takes no lock: two threads binding one row at once both load the library and store
// the same address.
#include <array>
#include <atomic>

#include "platform/Loader.h"

namespace Vorlane {

struct DllCommand {
  int index;
  const char* library;  // as declared; empty for the standard system libraries
  const char* function;
  bool linkedDirectly;  // a system library's function, provided by the platform
};

class DllCommandTable {
 public:
  // The fixed 107 rows, then the two further exports bound by the same rule.
  static constexpr int kRowCount = 109;

  // The program's table, over the program's loader; it lasts until the process ends.
  static DllCommandTable& Program();

  // Binds through loader, which must outlive the table.
  explicit DllCommandTable(const Platform::Loader& loader);
  ~DllCommandTable();  // gives back every module handle that a row obtained, once
  DllCommandTable(const DllCommandTable&) = delete;
  DllCommandTable& operator=(const DllCommandTable&) = delete;

  static const DllCommand& Row(int index);

  // The function of row index, bound on its first use. linked is the platform function that a
  // row of a system library stands for (null while the platform has none). Never returns null:
  // a row that cannot be bound ends the program.
  void* Address(int index, void* linked);

  bool IsBound(int index) const;
  int BoundRowCount() const;

 private:
  struct Binding {
    std::atomic<void*> address{nullptr};
    std::atomic<void*> module{nullptr};  // null for rows linked directly
  };

  void* Bind(const DllCommand& row, void* linked);
  void* BindFromLibrary(const DllCommand& row);

  const Platform::Loader& loader_;
  std::array<Binding, kRowCount> bindings_;  // written by whichever thread first calls a row
};

}  // namespace Vorlane
