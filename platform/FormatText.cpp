#include "platform/FormatText.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/ClassicLocale.h"

namespace Platform {
namespace {

constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kConversions = "diouxXcsfFeEgGaA%";
constexpr std::string_view kLengthModifiers = "hlLqjzt";
constexpr int kLargestField = 100000;  // keeps a runaway width or precision from eating memory
constexpr int kUnset = -1;

struct Conversion {
  std::string flags;  // each flag at most once, as written
  int width = kUnset;
  int precision = kUnset;
  char letter = 0;
  size_t length = 0;  // characters of the format that the conversion spans, '%' included
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ReadNumber(std::string_view format, size_t& at) {
  int number = 0;
  for (; at < format.size() && IsDigit(format[at]); ++at) {
    number = std::min(kLargestField, number * 10 + (format[at] - '0'));
  }
  return number;
}

// Reads the conversion that starts with the '%' at format[start]; nullopt when none does.
std::optional<Conversion> ReadConversion(std::string_view format, size_t start) {
  Conversion conversion;
  size_t at = start + 1;
  for (; at < format.size() && kFlags.find(format[at]) != std::string_view::npos; ++at) {
    if (conversion.flags.find(format[at]) == std::string::npos) conversion.flags += format[at];
  }
  if (at < format.size() && IsDigit(format[at])) conversion.width = ReadNumber(format, at);
  if (at < format.size() && format[at] == '.') conversion.precision = ReadNumber(format, ++at);
  while (at < format.size() && kLengthModifiers.find(format[at]) != std::string_view::npos) ++at;
  if (at >= format.size() || kConversions.find(format[at]) == std::string_view::npos) return std::nullopt;
  conversion.letter = format[at];
  conversion.length = at + 1 - start;
  return conversion;
}

// The C library's own spec for one value: flags, width, precision, then modifier and letter.
std::string CSpec(const Conversion& conversion, std::string_view modifier) {
  std::string spec = "%" + conversion.flags;
  if (conversion.width != kUnset) spec += std::to_string(conversion.width);
  if (conversion.precision != kUnset) spec += "." + std::to_string(conversion.precision);
  spec += modifier;
  spec += conversion.letter;
  return spec;
}

template <class Value>
void AppendPrintf(std::string& out, const std::string& spec, Value value) {
  const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (length <= 0) return;
  const size_t end = out.size();
  out.resize(end + static_cast<size_t>(length) + 1);
  std::snprintf(out.data() + end, static_cast<size_t>(length) + 1, spec.c_str(), value);
  out.resize(end + static_cast<size_t>(length));
}

void AppendPadded(std::string& out, const Conversion& conversion, std::string_view text) {
  if (conversion.precision != kUnset) text = text.substr(0, static_cast<size_t>(conversion.precision));
  const size_t width = conversion.width == kUnset ? 0 : static_cast<size_t>(conversion.width);
  const size_t padding = width > text.size() ? width - text.size() : 0;
  const bool left = conversion.flags.find('-') != std::string::npos;
  if (!left) out.append(padding, ' ');
  out += text;
  if (left) out.append(padding, ' ');
}

void AppendCharacter(std::string& out, Conversion conversion, const FormatArg* value) {
  conversion.precision = kUnset;
  if (value == nullptr || !value->IsNumber()) return AppendPadded(out, conversion, {});
  const char character = static_cast<char>(value->Signed());
  AppendPadded(out, conversion, std::string_view(&character, 1));
}

void AppendValue(std::string& out, const Conversion& conversion, const FormatArg* value) {
  static const FormatArg kZero(0);
  const FormatArg* number = value != nullptr && value->IsNumber() ? value : &kZero;
  switch (conversion.letter) {
    case 's':
      return AppendPadded(out, conversion, value != nullptr && !value->IsNumber() ? value->Text() : "");
    case 'c':
      return AppendCharacter(out, conversion, value);
    case 'd':
    case 'i':
      return AppendPrintf(out, CSpec(conversion, "ll"), static_cast<long long>(number->Signed()));
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      return AppendPrintf(out, CSpec(conversion, "ll"), static_cast<unsigned long long>(number->Unsigned()));
    default: {
      const ClassicLocaleScope classic;  // "." in scripts, whatever LC_NUMERIC says
      return AppendPrintf(out, CSpec(conversion, ""), number->Real());
    }
  }
}

}  // namespace

std::string FormatTextWith(std::string_view format, std::span<const FormatArg> values) {
  std::string out;
  out.reserve(format.size());
  size_t next = 0;
  for (size_t at = 0; at < format.size();) {
    const size_t percent = format.find('%', at);
    out += format.substr(at, percent - at);
    if (percent == std::string_view::npos) break;
    const std::optional<Conversion> conversion = ReadConversion(format, percent);
    if (!conversion) {
      out += '%';
      at = percent + 1;
      continue;
    }
    at = percent + conversion->length;
    if (conversion->letter == '%') {
      out += '%';
      continue;
    }
    AppendValue(out, *conversion, next < values.size() ? &values[next] : nullptr);
    ++next;
  }
  return out;
}

}  // namespace Platform
