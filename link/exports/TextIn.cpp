#include "link/exports/TextIn.h"

#include <cstring>

#include "platform/AnsiText.h"

namespace Orvane::Exports {

namespace {
// Longer texts are refused as no text, terminator included.
constexpr size_t kMaxShortUnits = 0x3FFFFFFF;
}  // namespace

ShortText::ShortText(const char* text) noexcept {
  if (!text) return;
  const size_t length = std::strlen(text);
  if (length + 1 > kMaxShortUnits) return;
  const Platform::AnsiConversion onStack = Platform::AnsiToUtf16(text, length, stack_, kStackUnits);
  if (onStack.status == Platform::AnsiStatus::kConverted) {
    text_ = stack_;
  } else if (onStack.status == Platform::AnsiStatus::kNoRoom) {
    heap_ = Platform::AnsiToUtf16(text, length);
    if (heap_) text_ = heap_->c_str();
  }
}

LongText::LongText(const char* text, size_t byteLength) noexcept {
  if (text) converted_ = Platform::AnsiToUtf16(text, byteLength);
}

LongText::LongText(const char* text) noexcept : LongText(text, text ? std::strlen(text) : 0) {}

}  // namespace Orvane::Exports
