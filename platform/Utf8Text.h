#pragma once
// UTF-8 texts from the libraries that speak it (liblnk, GLib) into the program's 8-bit texts in
// the calling thread's locale charset, as AnsiText converts UTF-16; the library's wire text reads
// UTF-8 through it too. Plain functions; any thread. A broken UTF-8 sequence comes out as one U+FFFD
// up to where it broke (a cut, overlong or surrogate sequence, or a byte that starts none).
#include <string>
#include <string_view>

namespace Platform {

// Throws only std::bad_alloc.
std::u16string Utf8ToUtf16(std::string_view text);

// Never throws. Characters the charset lacks become '?'. When the charset cannot be converted to at all (or
// memory runs out), the UTF-8 bytes are kept as they are.
std::string Utf8ToAnsi(std::string_view text) noexcept;

}  // namespace Platform
