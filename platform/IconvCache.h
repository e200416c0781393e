#pragma once
// The calling thread's iconv descriptors between its locale's charset and UTF-16.
#include <iconv.h>

namespace Platform {

// Both descriptors are (iconv_t)-1 when iconv does not know the charset.
struct LocaleConverters {
  iconv_t toUtf16;
  iconv_t fromUtf16;
};

inline bool IsOpen(iconv_t converter) { return converter != reinterpret_cast<iconv_t>(-1); }

// The descriptors for the charset that the calling thread's locale names now (setlocale, or
// uselocale for this thread alone; "C" is ASCII). They belong to the calling thread, are
// reopened when its charset changes and closed when it ends; their shift state is reset.
LocaleConverters CurrentConverters() noexcept;

}  // namespace Platform
