#pragma once
// printf-style formatting of the program's 8-bit texts: script templates filled with selectors and
// numbers, object-group names filled with a GUID's parts.
//
// Conversions: %s, %c, %d %i, %u %o %x %X, %f %F %e %E %g %G %a %A and %%, with the flags
// "-+ #0", a width and a precision as printf reads them. Length modifiers (h, l, ll, z, ...) are
// read and ignored: each value formats at its own width (see FormatArg). A "%" that starts no such
// conversion is copied as it stands. Values are taken in order; a missing one, or a text where a
// number is wanted or the other way round, counts as the empty text or 0. Real numbers always use
// "." as the decimal point, whatever the locale, since scripts are JavaScript.
#include <span>
#include <string>
#include <string_view>

#include "platform/FormatArg.h"

namespace Platform {

std::string FormatTextWith(std::string_view format, std::span<const FormatArg> values);

template <class... Values>
std::string FormatText(std::string_view format, const Values&... values) {
  if constexpr (sizeof...(Values) == 0) {
    return FormatTextWith(format, {});
  } else {
    const FormatArg list[] = {FormatArg(values)...};
    return FormatTextWith(format, list);
  }
}

}  // namespace Platform
