#include "platform/TextNumber.h"

#include <stdlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/ClassicLocale.h"

namespace Platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view WithoutLeadingBlanks(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  return text.substr(at);
}

// Takes a leading "+" or "-" off the text and tells whether it was "-".
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  const bool negative = text[0] == '-';
  text.remove_prefix(1);
  return negative;
}

}  // namespace

double ToNumber(std::string_view text) {
  const locale_t classic = ClassicLocale();
  if (classic == nullptr) return 0.0;
  try {
    const std::string terminated(text);  // strtod_l reads up to a zero byte
    return strtod_l(terminated.c_str(), nullptr, classic);
  } catch (...) {
    return 0.0;
  }
}

int32_t ToInteger(std::string_view text) {
  text = WithoutLeadingBlanks(text);
  const bool negative = TakeSign(text);
  constexpr int64_t kBeyond = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (size_t at = 0; at < text.size() && IsDigit(text[at]); ++at) {
    magnitude = std::min(kBeyond, magnitude * 10 + (text[at] - '0'));
  }
  const int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace Platform
