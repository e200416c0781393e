#pragma once
// UTF-16 inside the library, UTF-8 on the wire (cpprestsdk's string_t is UTF-8 on Linux).
#include <string>
#include <string_view>

namespace Orvane {

// Never throws on bad input: an unpaired surrogate or a broken UTF-8 sequence
// becomes U+FFFD, so building a message cannot fail half way.
std::string ToWire(std::u16string_view text);
std::u16string FromWire(std::string_view text);

// Rewrites, in a JSON text, every \u escape of a lone surrogate (a high one not followed by a low one,
// or a low one on its own) to \ufffd, so the parser takes it as U+FFFD instead of rejecting the message.
void ReplaceLoneSurrogateEscapes(std::string& json);

// ASCII letters compared without regard to case (DevTools names and replies are ASCII).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace Orvane
