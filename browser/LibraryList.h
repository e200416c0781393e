#pragma once
// The program's rule for a list the library hands out: its size n; when n is above 0 the
// caller's records become n fresh ones, each filled from the list's entry (an entry the library
// cannot give stays empty); then the list goes back to the library. n is the result, and a list
// of none leaves the caller's records as they were.
#include <vector>

#include "browser/DllRows.h"

namespace Vorlane {

template <int Size, int Index, int Free, class List, class Record, class Copy>
int TakeLibraryList(DllCommandTable& table, List* list, std::vector<Record>& records, Copy copyEntry) {
  int count = Dll::Call<Size>(table, list);
  if (count > 0) records.assign(static_cast<size_t>(count), Record{});
  for (int i = 0; i < count; ++i) {
    auto* entry = Dll::Call<Index>(table, list, static_cast<unsigned>(i));
    if (entry != nullptr) copyEntry(table, entry, records[static_cast<size_t>(i)]);
  }
  Dll::Call<Free>(table, list);
  return count;
}

}  // namespace Vorlane
