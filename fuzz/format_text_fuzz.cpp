// The printf-style template filler against glibc's snprintf: one conversion with any flags, width,
// precision and ignored length modifier, between literal texts, for each kind of value; and any
// template at all with a few values, which must not fail and must copy a template without '%'.
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "fuzz/FuzzKit.h"
#include "platform/ClassicLocale.h"
#include "platform/FormatText.h"

namespace {

using Platform::FormatArg;
using Platform::FormatText;

// snprintf into a string; the "C" locale for the real numbers, as scripts want them.
template <class Value>
std::string Printed(const std::string& spec, Value value) {
  const Platform::ClassicLocaleScope classic;
  const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (length < 0) return {};
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), spec.c_str(), value);
  out.resize(static_cast<size_t>(length));
  return out;
}

// Literal text without '%' (and without a NUL, which would end snprintf's template).
std::string Literal(Fuzz::Input& input) {
  std::string text(input.Text());
  for (char& c : text) {
    if (c == '%' || c == '\0') c = '_';
  }
  return text;
}

struct Case {
  std::string spec;  // '%', flags, width, precision: what comes before the modifier
  char letter;
};

bool TakesInteger(char letter) { return std::string_view("diouxX").find(letter) != std::string_view::npos; }
bool TakesReal(char letter) { return std::string_view("fFeEgGaA").find(letter) != std::string_view::npos; }

// What glibc prints for an integer of type T, passed at its own width ("%x" of an int -1 reads ffffffff).
template <class T>
std::string PrintedInteger(const Case& c, T value) {
  if (c.letter == 'c') return Printed(c.spec + "c", static_cast<int>(static_cast<char>(value)));
  if (TakesInteger(c.letter)) return Printed(c.spec + (sizeof(T) > sizeof(int) ? "ll" : "") + c.letter, value);
  if (TakesReal(c.letter)) return Printed(c.spec + c.letter, static_cast<double>(value));
  return Printed(c.spec + "s", "");  // a number where a text is wanted: the empty text
}

// A real number where an integer is wanted: truncated toward zero, held at the ends of 64 bits.
int64_t Truncated(double number) {
  if (std::isnan(number)) return 0;
  if (number >= 0x1p63) return INT64_MAX;
  if (number <= -0x1p63) return INT64_MIN;
  return static_cast<int64_t>(std::trunc(number));
}

// The value the conversion gets, added to values, and what glibc prints for it.
std::string Reference(const Case& c, Fuzz::Input& input, std::vector<FormatArg>& values, std::string& text) {
  const uint64_t bits = input.Word();
  switch (input.Byte() % 6) {
    case 0:
      values.emplace_back(static_cast<int>(bits));
      return PrintedInteger(c, static_cast<int>(bits));
    case 1:
      values.emplace_back(static_cast<uint32_t>(bits));
      return PrintedInteger(c, static_cast<uint32_t>(bits));
    case 2:
      values.emplace_back(static_cast<long long>(bits));
      return PrintedInteger(c, static_cast<long long>(bits));
    case 3:
      values.emplace_back(static_cast<unsigned long long>(bits));
      return PrintedInteger(c, static_cast<unsigned long long>(bits));
    case 4: {
      double number = 0;
      std::memcpy(&number, &bits, sizeof number);
      values.emplace_back(number);
      if (TakesReal(c.letter)) return Printed(c.spec + c.letter, number);
      const int64_t whole = Truncated(number);
      return c.letter == 'd' || c.letter == 'i' ? PrintedInteger(c, static_cast<long long>(whole))
                                                : PrintedInteger(c, static_cast<unsigned long long>(whole));
    }
    default:  // a text: itself for %s, nothing for %c, 0 for a number
      text = Literal(input);
      values.emplace_back(text);
      if (c.letter == 's') return Printed(c.spec + "s", text.c_str());
      if (c.letter == 'c') return Printed(c.spec + "s", "");
      return PrintedInteger(c, 0);
  }
}

// flags, width and precision; a width or precision of up to four digits (the filler caps larger ones).
Case ReadCase(Fuzz::Input& input) {
  static constexpr std::string_view kLetters = "diouxXcsfFeEgGaA";
  Case c{"%", 0};
  const uint8_t flags = input.Byte();
  for (int k = 0; k < 5; ++k) {
    if (flags & (1 << k)) c.spec += "-+ #0"[k];
  }
  const uint8_t shape = input.Byte();
  if (shape & 1) c.spec += std::to_string(input.Unit() % 2000);
  if (shape & 2) c.spec += "." + (shape & 4 ? std::to_string(input.Unit() % 2000) : std::string());
  c.letter = kLetters[input.Byte() % kLetters.size()];
  return c;
}

void OneConversion(Fuzz::Input& input) {
  static constexpr std::string_view kModifiers[] = {"", "h", "hh", "l", "ll", "L", "z", "j", "t", "q"};
  const Case c = ReadCase(input);
  const std::string_view modifier = kModifiers[input.Byte() % std::size(kModifiers)];
  const std::string before = Literal(input);
  const std::string after = Literal(input);
  std::vector<FormatArg> values;
  std::string text;
  const std::string printed = Reference(c, input, values, text);
  // %c with '0', '+' or ' ' is undefined in C; glibc's reading of it is not a reference for us.
  if (c.letter == 'c' && c.spec.find_first_of("+ #0") != std::string::npos) return;
  const std::string format = before + c.spec + std::string(modifier) + c.letter + after;
  FUZZ_CHECK_SAME(Platform::FormatTextWith(format, values), before + printed + after);
}

void AnyTemplate(Fuzz::Input& input) {
  const std::string text(input.Text());
  std::vector<FormatArg> values{FormatArg(static_cast<int>(input.Word())), FormatArg(text),
                                FormatArg(static_cast<double>(input.Word())), FormatArg(input.Word())};
  const std::string_view format = input.Rest();
  const std::string out = Platform::FormatTextWith(format, values);
  if (format.find('%') == std::string_view::npos) FUZZ_CHECK_SAME(out, format);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A decimal comma in the process locale: the real numbers must still use '.'.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Input input(data, size);
  if (input.Byte() & 1) {
    OneConversion(input);
  } else {
    AnyTemplate(input);
  }
  return 0;
}
