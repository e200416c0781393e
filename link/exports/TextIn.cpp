#include "link/exports/TextIn.h"

#include <cstring>

#include "platform/AnsiText.h"

namespace Orvane::Exports {

namespace {
// Longer texts are refused, terminator included.
constexpr size_t kMaxShortUnits = 0x3FFFFFFF;
}  // namespace

ShortText::ShortText(const char* text) {
  if (!text) return;
  const size_t length = std::strlen(text);
  if (length + 1 > kMaxShortUnits) throw TextRefused();
  const Platform::AnsiConversion onStack = Platform::AnsiToUtf16(text, length, stack_, kStackUnits);
  if (onStack.status == Platform::AnsiStatus::kConverted) {
    text_ = stack_;
    return;
  }
  if (onStack.status == Platform::AnsiStatus::kNoRoom) heap_ = Platform::AnsiToUtf16(text, length);
  if (!heap_) throw TextRefused();
  text_ = heap_->c_str();
}

LongText::LongText(const char* text, size_t byteLength) {
  if (!text) return;
  converted_ = Platform::AnsiToUtf16(text, byteLength);
  if (!converted_) throw TextRefused();
}

LongText::LongText(const char* text) : LongText(text, text ? std::strlen(text) : 0) {}

}  // namespace Orvane::Exports
