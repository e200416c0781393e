#pragma once
// A zero-terminated text being written into a malloc'd buffer that grows on demand, so that the
// finished buffer can go to a C caller who frees it with free.
#include <cstddef>

namespace Platform {

class MallocText {
 public:
  explicit MallocText(size_t capacity) noexcept;
  MallocText(const MallocText&) = delete;
  MallocText& operator=(const MallocText&) = delete;
  ~MallocText();

  // Where the next byte goes and how many fit before the terminator's place; a writer such as
  // iconv advances both. Room is 0 when the buffer could not be allocated.
  char*& Cursor() { return cursor_; }
  size_t& Room() { return room_; }

  // Doubles the capacity, keeping what was written; false when memory runs out.
  bool Grow() noexcept;

  // Terminates the text and hands the buffer over, trimmed to size; nullptr when the buffer
  // could never be allocated. The byte count without the terminator goes to *length.
  char* Release(size_t* length) noexcept;

 private:
  size_t Written() const { return static_cast<size_t>(cursor_ - data_); }

  char* data_;
  size_t capacity_;  // bytes, the terminator's included
  char* cursor_;
  size_t room_;
};

}  // namespace Platform
