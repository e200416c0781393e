#pragma once
// Reading records at the boundary: texts handed out by the getter rule, lists by index.
#include <string>
#include <vector>

#include "link/exports/Guard.h"
#include "platform/AnsiText.h"

namespace Orvane::Exports {

// The record's text field as a fresh 8-bit text; NULL for a NULL record or out_len or an empty field.
template <class Record>
char* FieldOut(Record* record, std::u16string Record::*field, int* out_len) noexcept {
  return Guarded<char*>(record, [&](Record& r) { return Platform::CopyTextOut(r.*field, out_len); });
}

// A plain field of the record; 0 for a NULL record.
template <class Record, class Field>
Field FieldOf(Record* record, Field Record::*field) noexcept {
  return record ? record->*field : Field();
}

// The record at index, or NULL for a NULL list or an index outside 0..size-1.
template <class List>
auto ItemAt(List* list, unsigned int index) noexcept -> decltype(&list->items[0]) {
  if (!list || index >= list->items.size()) return nullptr;
  return &list->items[index];
}

// The number of records, 0 for a NULL list.
template <class List>
int SizeOf(List* list) noexcept {
  return list ? static_cast<int>(list->items.size()) : 0;
}

}  // namespace Orvane::Exports
