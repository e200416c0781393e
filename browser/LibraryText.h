#pragma once
// The program's rule for a text the library hands out: a getter gives a buffer and its byte
// length; a non-empty one becomes a text of exactly that many bytes, copied with the table's
// memcpy, and the buffer goes back to the library. An empty or missing one leaves the field as
// it was and nothing is freed.
//
//   CopyLibraryText<Dll::chrome_struct_frame_id>(table, record.id, frame);
#include <string>

#include "browser/DllRows.h"

namespace Vorlane {

// Takes buffer (of length bytes) into field by the rule above.
inline void TakeLibraryText(DllCommandTable& table, char* buffer, int length, std::string& field) {
  if (buffer == nullptr || length <= 0) return;
  field.resize(static_cast<size_t>(length));
  Dll::Call<Dll::memcpy>(table, static_cast<void*>(field.data()), static_cast<const void*>(buffer),
                         static_cast<size_t>(length));
  Dll::Call<Dll::chrome_buffer_free>(table, buffer);
}

// Calls the text getter of row Getter with args and a length out-parameter, into field.
template <int Getter, class... Args>
void CopyLibraryText(DllCommandTable& table, std::string& field, Args... args) {
  int length = 0;
  char* buffer = Dll::Call<Getter>(table, args..., &length);
  TakeLibraryText(table, buffer, length, field);
}

// The same for a text result: the caller's own copy, empty when the library gave none.
template <int Getter, class... Args>
std::string LibraryText(DllCommandTable& table, Args... args) {
  std::string text;
  CopyLibraryText<Getter>(table, text, args...);
  return text;
}

}  // namespace Vorlane
