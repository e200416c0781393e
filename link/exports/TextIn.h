#pragma once
// A caller's 8-bit text, converted to UTF-16 for the length of one export call. One object per
// text argument, made and read on the export's own thread and destroyed when the call ends.
//
// The text copy rule of every export: a NULL text is "no text" (Text() is null), which the link
// operations send as the empty text; a text that is given but cannot be converted (bytes that are
// not a text of the locale's charset, or too long) throws TextRefused before anything is sent, and
// Guarded turns that into the export's empty result (0 or NULL), since sending another text than
// the caller's would be a wrong success.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace Orvane::Exports {

struct TextRefused : std::runtime_error {
  TextRefused() : std::runtime_error("a text that cannot be converted") {}
};

// The one empty text that stands for every optional text the caller left out.
inline constexpr char16_t kEmptyText[] = u"";

// Texts that are short as a rule: converted on the stack, on the heap only when they do not fit.
class ShortText {
 public:
  explicit ShortText(const char* text);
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
  explicit OptionalText(const char* text) : given_(text && *text), converted_(given_ ? text : nullptr) {}
  const char16_t* Text() const { return given_ ? converted_.Text() : kEmptyText; }

 private:
  bool given_;
  ShortText converted_;
};

// Texts that can be large (scripts, documents, URL lists): converted on the heap, with their
// byte length given, and freed when the call ends.
class LongText {
 public:
  LongText(const char* text, size_t byteLength);
  explicit LongText(const char* text);
  const char16_t* Text() const { return converted_ ? converted_->c_str() : nullptr; }

 private:
  std::optional<std::u16string> converted_;
};

}  // namespace Orvane::Exports
