// The charset converters of the calling thread's locale against iconv descriptors of the harness's
// own: ASCII ("C"), GBK and UTF-8, with the round trip wherever the charset holds every character.
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "fuzz/FuzzKit.h"
#include "platform/AnsiText.h"

namespace {

using Platform::AnsiStatus;

// The locales that setup makes; a missing one is a broken machine, not an input to skip.
locale_t LocaleNumber(uint8_t which) {
  static const locale_t kLocales[] = {newlocale(LC_ALL_MASK, "C", nullptr),
                                      newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr),
                                      newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr)};
  const locale_t chosen = kLocales[which % std::size(kLocales)];
  FUZZ_CHECK(chosen != nullptr);
  return chosen;
}

// Bytes of the charset read as iconv reads them, or refused as a whole when iconv refuses them.
void BytesIn(Fuzz::Input& input, const char* charset) {
  const size_t capacity = input.Byte();
  const std::string_view bytes = input.Rest();
  const std::optional<std::string> reference = Fuzz::IconvWhole(charset, "UTF-16LE", bytes);
  const std::optional<std::u16string> read = Platform::AnsiToUtf16(bytes.data(), bytes.size());
  FUZZ_CHECK(read.has_value() == reference.has_value());
  if (read) FUZZ_CHECK(*read == Fuzz::AsUnits(*reference));

  // The caller's own buffer: converted when the text and its terminator fit, else no room; bytes that
  // are no text of the charset are invalid once the buffer is large enough to reach them.
  std::u16string buffer(capacity + 1, u'#');
  const Platform::AnsiConversion result = Platform::AnsiToUtf16(bytes.data(), bytes.size(), buffer.data(), capacity);
  FUZZ_CHECK(buffer[capacity] == u'#');
  if (reference) {
    const std::u16string units = Fuzz::AsUnits(*reference);
    const bool fits = units.size() < capacity;
    FUZZ_CHECK(result.status == (fits ? AnsiStatus::kConverted : AnsiStatus::kNoRoom));
    if (fits) FUZZ_CHECK(result.length == units.size() && buffer.substr(0, units.size() + 1) == units + u'\0');
  } else {
    FUZZ_CHECK(result.status != AnsiStatus::kConverted);
    if (capacity > bytes.size()) FUZZ_CHECK(result.status == AnsiStatus::kInvalid);
  }
}

// Units out as iconv writes each character, '?' for each it cannot; back again when none was missing.
void UnitsOut(Fuzz::Input& input, const char* charset) {
  const std::u16string units = input.RestAsUnits();
  std::string expected;
  bool whole = true;
  for (size_t at = 0; at < units.size();) {
    const size_t length =
        Fuzz::IsHighSurrogate(units[at]) && at + 1 < units.size() && Fuzz::IsLowSurrogate(units[at + 1]) ? 2 : 1;
    const std::optional<std::string> one =
        Fuzz::IconvWhole("UTF-16LE", charset, Fuzz::AsBytes(std::u16string_view(units).substr(at, length)));
    expected += one ? *one : "?";
    // glibc drops some characters without a word (the language tags, U+E0000 up): no way back for them.
    whole = whole && one && !one->empty();
    at += length;
  }
  size_t length = 12345;
  char* written = Platform::Utf16ToAnsi(units, &length);
  FUZZ_CHECK(written != nullptr);
  const std::string out(written, length);
  FUZZ_CHECK(written[length] == '\0');
  std::free(written);
  FUZZ_CHECK_SAME(out, expected);
  if (whole) {
    const std::optional<std::u16string> back = Platform::AnsiToUtf16(out.data(), out.size());
    FUZZ_CHECK(back && *back == units);
  }

  // The boundary's rule: nothing for an empty text, the same bytes otherwise.
  int outLength = -7;
  char* copied = Platform::CopyTextOut(units, &outLength);
  if (units.empty()) {
    FUZZ_CHECK(copied == nullptr && outLength == -7);
  } else {
    FUZZ_CHECK(copied != nullptr && outLength == static_cast<int>(out.size()));
    FUZZ_CHECK_SAME(std::string_view(copied, outLength), out);
  }
  std::free(copied);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Input input(data, size);
  const uint8_t mode = input.Byte();
  const locale_t locale = LocaleNumber(mode >> 1);
  const locale_t previous = uselocale(locale);
  const char* charset = nl_langinfo_l(CODESET, locale);
  if (mode & 1) {
    UnitsOut(input, charset);
  } else {
    BytesIn(input, charset);
  }
  uselocale(previous);
  return 0;
}
