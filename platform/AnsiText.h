#pragma once
// Texts between the 8-bit charset of the calling thread's locale and UTF-16 (host order).
// The charset is what nl_langinfo(CODESET) names for the thread: the process locale chosen with
// setlocale, or the thread's own one set with uselocale; the "C" locale is ASCII. Every function
// may be called from any thread at once and none throws.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class AnsiStatus {
  kConverted,  // the whole text, terminated
  kNoRoom,     // the buffer was too small; nothing usable in it
  kInvalid,    // the bytes are not a text of the charset
};

struct AnsiConversion {
  AnsiStatus status;
  size_t length;  // UTF-16 units written before the terminator when converted, else 0
};

// Converts byteLength bytes of text into buffer, which holds capacity units including the
// terminator. Lets a caller keep short texts on its stack and go to the heap only on kNoRoom.
AnsiConversion AnsiToUtf16(const char* text, size_t byteLength, char16_t* buffer, size_t capacity) noexcept;

// The same into a string of its own; nullopt for invalid bytes (or no memory).
std::optional<std::u16string> AnsiToUtf16(const char* text, size_t byteLength) noexcept;

// Converts text into a fresh malloc'd, zero-terminated buffer and stores its byte count (without
// the terminator) in *byteLength. Each character the charset lacks, and each unpaired surrogate,
// becomes one '?'. nullptr only when memory runs out or iconv does not know the charset.
char* Utf16ToAnsi(std::u16string_view text, size_t* byteLength) noexcept;

// The rule of every text getter at the library's boundary: NULL, with *out_len untouched, for an
// empty text or a NULL out_len; otherwise Utf16ToAnsi's buffer (freed with free) and its byte
// count in *out_len.
char* CopyTextOut(std::u16string_view text, int* out_len) noexcept;

}  // namespace Platform
