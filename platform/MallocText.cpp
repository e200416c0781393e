#include "platform/MallocText.h"

#include <cstdlib>

namespace Platform {

MallocText::MallocText(size_t capacity) noexcept {
  capacity_ = capacity == 0 ? 1 : capacity;
  data_ = static_cast<char*>(std::malloc(capacity_));
  if (data_ == nullptr) capacity_ = 0;
  cursor_ = data_;
  room_ = capacity_ == 0 ? 0 : capacity_ - 1;
}

MallocText::~MallocText() { std::free(data_); }

bool MallocText::Grow() noexcept {
  if (data_ == nullptr) return false;
  const size_t written = Written();
  const size_t capacity = capacity_ * 2;
  char* grown = static_cast<char*>(std::realloc(data_, capacity));
  if (grown == nullptr) return false;
  data_ = grown;
  capacity_ = capacity;
  cursor_ = data_ + written;
  room_ = capacity_ - 1 - written;
  return true;
}

char* MallocText::Release(size_t* length) noexcept {
  if (data_ == nullptr) return nullptr;
  const size_t written = Written();
  *cursor_ = '\0';
  char* text = data_;
  if (written + 1 < capacity_) {
    // Shrinking in place is cheap and returns the slack of a generous first guess.
    if (char* trimmed = static_cast<char*>(std::realloc(data_, written + 1))) text = trimmed;
  }
  data_ = nullptr;
  *length = written;
  return text;
}

}  // namespace Platform
