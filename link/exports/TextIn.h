#pragma once
// A caller's 8-bit text, converted to UTF-16 for the length of one export call. Text() is
// null for a NULL text and for one that cannot be converted ("no text"); the link operations
// decide what that means.
#include <cstddef>
#include <optional>
#include <string>

namespace Orvane::Exports {

// The one empty text that stands for every optional text the caller left out.
inline constexpr char16_t kEmptyText[] = u"";

// Texts that are short as a rule: converted on the stack, on the heap only when they do not fit.
class ShortText {
 public:
  explicit ShortText(const char* text) noexcept;
  ShortText(const ShortText&) = delete;
  ShortText& operator=(const ShortText&) = delete;
  const char16_t* Text() const { return text_; }

 private:
  static constexpr size_t kStackUnits = 256;
  char16_t stack_[kStackUnits];
  std::optional<std::u16string> heap_;
  const char16_t* text_ = nullptr;
};

// An optional short text: NULL and "" both give kEmptyText.
class OptionalText {
 public:
  explicit OptionalText(const char* text) noexcept : given_(text && *text), converted_(given_ ? text : nullptr) {}
  const char16_t* Text() const { return given_ ? converted_.Text() : kEmptyText; }

 private:
  bool given_;
  ShortText converted_;
};

// Texts that can be large (scripts, documents, URL lists): converted on the heap, with their
// byte length given, and freed when the call ends.
class LongText {
 public:
  LongText(const char* text, size_t byteLength) noexcept;
  explicit LongText(const char* text) noexcept;
  const char16_t* Text() const { return converted_ ? converted_->c_str() : nullptr; }

 private:
  std::optional<std::u16string> converted_;
};

}  // namespace Orvane::Exports
