#pragma once
// Searching and splitting the program's 8-bit texts. Markers and separators are matched byte for
// byte and case-sensitively; an empty marker matches where the search starts.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The text between the first left marker and the next right marker after it; empty when either
// is not found.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

// Every piece between a left marker and the next right marker after it, in order, into pieces
// (emptied first); gives their number. The search goes on just after each left marker found, so
// every left marker yields at most one piece and pieces may overlap. An empty left marker gives
// no pieces: it would occur at every position. The pieces are views into text, which must
// outlive them: overlapping pieces of unclosed markup would otherwise copy the text once per
// marker. Time and memory stay linear in the text.
int CollectTextsBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::vector<std::string_view>& pieces);

// The text before the first separator; empty when the separator does not occur.
std::string TextBefore(std::string_view text, std::string_view separator);

// The parts between the separators, empty parts kept ("a,,b" gives "a", "", "b"; "a," gives "a",
// ""). An empty text has no parts; an empty separator leaves the text whole.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

}  // namespace Platform
