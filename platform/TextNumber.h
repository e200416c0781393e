#pragma once
// Numbers read from the program's texts, such as what a page script returns. Both read the longest
// number at the start of the text (after blanks) and ignore what follows; a text that starts with
// no number gives 0. "." is the decimal point whatever the locale, as in JavaScript.
#include <cstdint>
#include <string_view>

namespace Platform {

// A real number as strtod reads it: "10.5" is 10.5, "-2e3px" is -2000, "Infinity" is infinity,
// "1e999" is infinity.
double ToNumber(std::string_view text);

// An integer, stopping at the first character that is not a digit: "120.5" is 120, "-7" is -7.
// Values beyond the 32-bit range give its nearest end.
int32_t ToInteger(std::string_view text);

}  // namespace Platform
