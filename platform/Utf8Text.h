#pragma once
// UTF-8 texts from the libraries that speak it (liblnk, GLib) into the program's 8-bit texts in
// the calling thread's locale charset, as AnsiText converts UTF-16. Plain functions; any thread,
// none throws. Bytes that are no UTF-8 come out as U+FFFD, each byte of a broken sequence as one.
#include <string>
#include <string_view>

namespace Platform {

std::u16string Utf8ToUtf16(std::string_view text) noexcept;

// Characters the charset lacks become '?'. When the charset cannot be converted to at all (or
// memory runs out), the UTF-8 bytes are kept as they are.
std::string Utf8ToAnsi(std::string_view text) noexcept;

}  // namespace Platform
