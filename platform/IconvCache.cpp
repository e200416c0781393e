#include "platform/IconvCache.h"

#include <langinfo.h>

#include <bit>
#include <string>

namespace Platform {
namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

void Close(iconv_t& converter) {
  if (IsOpen(converter)) iconv_close(converter);
  converter = kClosed;
}

// One charset's pair of descriptors; reopening costs a module lookup, so a thread keeps its last.
class ThreadConverters {
 public:
  ThreadConverters() = default;
  ThreadConverters(const ThreadConverters&) = delete;
  ThreadConverters& operator=(const ThreadConverters&) = delete;
  ~ThreadConverters() { CloseBoth(); }

  LocaleConverters For(const char* charset) noexcept {
    if (charset_ != charset) Reopen(charset);
    Reset(converters_.toUtf16);
    Reset(converters_.fromUtf16);
    return converters_;
  }

 private:
  static void Reset(iconv_t converter) {
    if (IsOpen(converter)) iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }

  void CloseBoth() {
    Close(converters_.toUtf16);
    Close(converters_.fromUtf16);
  }

  void Reopen(const char* charset) noexcept {
    CloseBoth();
    try {
      charset_ = charset;
    } catch (...) {
      charset_.clear();  // no room to remember the name: open again on the next call
    }
    converters_.toUtf16 = iconv_open(kUtf16, charset);
    converters_.fromUtf16 = iconv_open(charset, kUtf16);
  }

  std::string charset_;
  LocaleConverters converters_{kClosed, kClosed};
};

// Owned by its thread: iconv descriptors carry conversion state and are never shared.
thread_local ThreadConverters threadConverters;

}  // namespace

LocaleConverters CurrentConverters() noexcept { return threadConverters.For(nl_langinfo(CODESET)); }

}  // namespace Platform
