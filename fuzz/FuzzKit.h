#pragma once
// What the harnesses in this folder share: a reader that carves one fuzz input into values, the check
// that turns a broken property into a finding, the UTF-16 rule every reader of ours keeps, and glibc's
// iconv as the reference conversion.
//
// One Input per fuzz input, on the fuzzer's thread; it only views the bytes, which outlive it.
// Reading past the end gives zeros and empty texts, so every input is a valid one.
// A failed FUZZ_CHECK prints the property and where it sits, then aborts: libFuzzer reports that as
// a crash and writes the input out as the reproducer.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#define FUZZ_CHECK(property) ::Fuzz::Check((property), #property, __FILE__, __LINE__)
// The same for two byte texts that must be equal; a finding prints both, escaped.
#define FUZZ_CHECK_SAME(got, wanted) ::Fuzz::CheckSame((got), (wanted), #got " == " #wanted, __FILE__, __LINE__)

namespace Fuzz {

inline void Check(bool holds, const char* property, const char* file, int line) {
  if (holds) return;
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
  std::abort();
}

inline void CheckSame(std::string_view got, std::string_view wanted, const char* property, const char* file, int line) {
  if (got == wanted) return;
  const std::pair<const char*, std::string_view> texts[] = {{"got:    ", got}, {"wanted: ", wanted}};
  for (const auto& [label, text] : texts) {
    std::fprintf(stderr, "%s\"", label);
    for (const char c : text) {
      if (c >= 0x20 && c < 0x7F && c != '\\') {
        std::fputc(c, stderr);
      } else {
        std::fprintf(stderr, "\\x%02x", static_cast<unsigned char>(c));
      }
    }
    std::fputs("\"\n", stderr);
  }
  Check(false, property, file, line);
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return rest_.empty(); }

  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }

  // Two bytes, low one first.
  uint16_t Unit() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }

  // Eight bytes, low one first.
  uint64_t Word() {
    uint64_t word = 0;
    for (int k = 0; k < 8; ++k) word |= static_cast<uint64_t>(Byte()) << (8 * k);
    return word;
  }

  // A length byte, then up to that many bytes.
  std::string_view Text() { return Take(Byte()); }

  std::string_view Take(size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::string_view Rest() { return Take(rest_.size()); }

  // What is left, two bytes a unit (an odd last byte is dropped).
  std::u16string RestAsUnits() {
    std::u16string units;
    while (rest_.size() >= 2) units += static_cast<char16_t>(Unit());
    rest_ = {};
    return units;
  }

 private:
  std::string_view rest_;
};

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The units with every surrogate that is not half of a pair replaced by U+FFFD: what the library
// makes of a text that a browser sends as any units at all.
inline std::u16string WithLoneSurrogatesReplaced(std::u16string_view units) {
  std::u16string out(units);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsHighSurrogate(out[i]) && i + 1 < out.size() && IsLowSurrogate(out[i + 1])) {
      ++i;
    } else if (IsSurrogate(out[i])) {
      out[i] = u'\uFFFD';
    }
  }
  return out;
}

inline bool HasLoneSurrogate(std::u16string_view units) { return WithLoneSurrogatesReplaced(units) != units; }

// bytes converted whole from one charset to another by a descriptor of its own; nullopt when iconv
// stops anywhere (a byte sequence the source lacks, a character the target lacks, a cut-off end).
inline std::optional<std::string> IconvWhole(const char* from, const char* to, std::string_view bytes) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* cursor = out.data();
  size_t outLeft = out.size();
  const bool whole = iconv(converter, &in, &inLeft, &cursor, &outLeft) != static_cast<size_t>(-1) &&
                     iconv(converter, nullptr, nullptr, &cursor, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!whole) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

inline std::string_view AsBytes(std::u16string_view units) {
  return {reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t)};
}

inline std::u16string AsUnits(std::string_view bytes) {
  std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  }
  return units;
}

}  // namespace Fuzz
