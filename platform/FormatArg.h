#pragma once
// One value handed to FormatText: a text, an integer or a real number.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

// Integers keep the width and signedness that a C vararg would give them (narrower types become
// int), so "%X" of an int -1 reads FFFFFFFF and "%d" of a uint32_t 0xFFFFFFFF reads -1.
// A text is viewed, not copied: the value lives only for the FormatText call.
class FormatArg {
 public:
  enum class Kind { kText, kInteger, kReal };

  FormatArg(const char* text) : kind_(Kind::kText), text_(text == nullptr ? "" : text) {}
  FormatArg(std::string_view text) : kind_(Kind::kText), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::kText), text_(text) {}
  FormatArg(double value) : kind_(Kind::kReal), real_(value) {}
  template <std::integral T>
  FormatArg(T value) : kind_(Kind::kInteger) {
    if constexpr (sizeof(T) < sizeof(int)) {
      bits_ = static_cast<uint64_t>(static_cast<int>(value));
      bytes_ = sizeof(int);
      signed_ = true;
    } else {
      bits_ = static_cast<uint64_t>(value);
      bytes_ = sizeof(T);
      signed_ = std::is_signed_v<T>;
    }
  }

  Kind kind() const { return kind_; }
  bool IsNumber() const { return kind_ != Kind::kText; }
  std::string_view Text() const { return text_; }
  // The integer read as signed or unsigned at its own width; a real number truncated toward zero.
  int64_t Signed() const;
  uint64_t Unsigned() const;
  double Real() const;

 private:
  Kind kind_;
  std::string_view text_;
  uint64_t bits_ = 0;
  unsigned bytes_ = sizeof(int64_t);
  bool signed_ = true;
  double real_ = 0.0;
};

}  // namespace Platform
