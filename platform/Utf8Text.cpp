#include "platform/Utf8Text.h"

#include <cstdlib>
#include <new>

#include "platform/AnsiText.h"

namespace Platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The code point of the well-formed sequence at text[at] and its length; length 0 when the bytes
// there are no well-formed sequence (overlong forms, surrogates and values past U+10FFFF included).
struct Decoded {
  char32_t codePoint = 0;
  size_t length = 0;
};

// A lead byte's range, the sequence's length, the lead's value bits and the least code point
// that needs this length.
struct SequenceForm {
  unsigned char firstLead;
  unsigned char lastLead;
  size_t length;
  unsigned char valueBits;
  char32_t least;
};
constexpr SequenceForm kForms[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80},
    {0xE0, 0xEF, 3, 0x0F, 0x800},
    {0xF0, 0xF4, 4, 0x07, 0x10000},
};

Decoded DecodeAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (byte(0) < 0x80) return {byte(0), 1};
  for (const SequenceForm& form : kForms) {
    if (byte(0) < form.firstLead || byte(0) > form.lastLead) continue;
    if (text.size() - at < form.length) return {};
    char32_t codePoint = byte(0) & form.valueBits;
    for (size_t i = 1; i < form.length; ++i) {
      if ((byte(i) & 0xC0) != 0x80) return {};
      codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < form.least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    return {codePoint, form.length};
  }
  return {};
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) noexcept {
  std::u16string wide;
  try {
    wide.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
      const Decoded decoded = DecodeAt(text, at);
      if (decoded.length == 0) {
        wide.push_back(kReplacement);
        ++at;
        continue;
      }
      at += decoded.length;
      if (decoded.codePoint < 0x10000) {
        wide.push_back(static_cast<char16_t>(decoded.codePoint));
      } else {
        const char32_t above = decoded.codePoint - 0x10000;
        wide.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
        wide.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
      }
    }
  } catch (const std::bad_alloc&) {
    return std::u16string();
  }
  return wide;
}

std::string Utf8ToAnsi(std::string_view text) noexcept {
  try {
    size_t length = 0;
    char* bytes = Utf16ToAnsi(Utf8ToUtf16(text), &length);
    if (bytes == nullptr) return std::string(text);
    std::string result(bytes, length);
    std::free(bytes);
    return result;
  } catch (const std::bad_alloc&) {
    return std::string();
  }
}

}  // namespace Platform
