#include "platform/AnsiText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>

#include "platform/IconvCache.h"
#include "platform/MallocText.h"

namespace Platform {
namespace {

constexpr size_t kFailed = static_cast<size_t>(-1);

size_t Convert(iconv_t converter, const char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
  return iconv(converter, const_cast<char**>(&in), &inLeft, &out, &outLeft);
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// How many units the character at text[at] spans: a proper surrogate pair is one character.
size_t CharacterUnits(std::u16string_view text, size_t at) {
  const bool pair = IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]);
  return pair ? 2 : 1;
}

// Runs converter over the input into out, growing it as iconv asks for room.
// Returns false when memory runs out; leaves errno and the input where iconv stopped otherwise.
bool ConvertGrowing(iconv_t converter, const char*& in, size_t& inLeft, MallocText& out, bool& stopped) {
  for (;;) {
    if (Convert(converter, in, inLeft, out.Cursor(), out.Room()) != kFailed) {
      stopped = false;
      return true;
    }
    if (errno != E2BIG) {
      stopped = true;
      return true;
    }
    if (!out.Grow()) return false;
  }
}

// Writes the charset's own '?' (through iconv, so a stateful charset stays consistent).
bool AppendQuestionMark(iconv_t converter, MallocText& out) {
  static constexpr char16_t kQuestionMark[] = u"?";
  const char* in = reinterpret_cast<const char*>(kQuestionMark);
  size_t inLeft = sizeof(char16_t);
  bool stopped = false;
  return ConvertGrowing(converter, in, inLeft, out, stopped);
}

// Ends the output in the initial shift state, as a stateful charset needs.
bool FinishShiftState(iconv_t converter, MallocText& out) {
  while (iconv(converter, nullptr, nullptr, &out.Cursor(), &out.Room()) == kFailed) {
    if (errno != E2BIG || !out.Grow()) return false;
  }
  return true;
}

}  // namespace

AnsiConversion AnsiToUtf16(const char* text, size_t byteLength, char16_t* buffer, size_t capacity) noexcept {
  if (capacity == 0) return {AnsiStatus::kNoRoom, 0};
  if (byteLength == 0) {
    buffer[0] = u'\0';
    return {AnsiStatus::kConverted, 0};
  }
  const iconv_t converter = CurrentConverters().toUtf16;
  if (text == nullptr || !IsOpen(converter)) return {AnsiStatus::kInvalid, 0};
  const char* in = text;
  size_t inLeft = byteLength;
  char* out = reinterpret_cast<char*>(buffer);
  size_t outLeft = (capacity - 1) * sizeof(char16_t);
  if (Convert(converter, in, inLeft, out, outLeft) == kFailed) {
    return {errno == E2BIG ? AnsiStatus::kNoRoom : AnsiStatus::kInvalid, 0};
  }
  const size_t length = capacity - 1 - outLeft / sizeof(char16_t);
  buffer[length] = u'\0';
  return {AnsiStatus::kConverted, length};
}

std::optional<std::u16string> AnsiToUtf16(const char* text, size_t byteLength) noexcept {
  try {
    // One unit per byte is enough for every charset but a rare few; those take another round.
    std::u16string converted(byteLength + 1, u'\0');
    for (;;) {
      const AnsiConversion result = AnsiToUtf16(text, byteLength, converted.data(), converted.size());
      if (result.status == AnsiStatus::kInvalid) return std::nullopt;
      if (result.status == AnsiStatus::kConverted) {
        converted.resize(result.length);
        return converted;
      }
      converted.resize(converted.size() * 2);
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

char* Utf16ToAnsi(std::u16string_view text, size_t* byteLength) noexcept {
  const iconv_t converter = CurrentConverters().fromUtf16;
  if (!IsOpen(converter)) return nullptr;
  // Three bytes per unit hold UTF-8 and the double-byte charsets without growing.
  MallocText out(text.size() * 3 + 1);
  const char* const start = reinterpret_cast<const char*>(text.data());
  const char* in = start;
  size_t inLeft = text.size() * sizeof(char16_t);
  while (inLeft > 0) {
    bool stopped = false;
    if (!ConvertGrowing(converter, in, inLeft, out, stopped)) return nullptr;
    if (!stopped) break;
    // EILSEQ or EINVAL: a character the charset lacks or a broken surrogate, at in.
    const size_t skip = CharacterUnits(text, (in - start) / sizeof(char16_t)) * sizeof(char16_t);
    in += skip;
    inLeft -= skip;
    if (!AppendQuestionMark(converter, out)) return nullptr;
  }
  if (!FinishShiftState(converter, out)) return nullptr;
  return out.Release(byteLength);
}

char* CopyTextOut(std::u16string_view text, int* out_len) noexcept {
  if (out_len == nullptr || text.empty()) return nullptr;
  size_t length = 0;
  char* buffer = Utf16ToAnsi(text, &length);
  if (buffer == nullptr) return nullptr;
  if (length > INT_MAX) {
    std::free(buffer);
    return nullptr;
  }
  *out_len = static_cast<int>(length);
  return buffer;
}

}  // namespace Platform
