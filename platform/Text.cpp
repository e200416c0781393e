#include "platform/Text.h"

namespace Platform {

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
  const size_t leftAt = text.find(left);
  if (leftAt == std::string_view::npos) return {};
  const size_t start = leftAt + left.size();
  const size_t end = text.find(right, start);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(start, end - start));
}

int CollectTextsBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::vector<std::string_view>& pieces) {
  pieces.clear();
  if (left.empty()) return 0;
  // Pieces that start before the last right marker found end at it too: no right marker lies
  // between their start and it.
  size_t end = std::string_view::npos;
  for (size_t leftAt = text.find(left); leftAt != std::string_view::npos;) {
    const size_t start = leftAt + left.size();
    if (end == std::string_view::npos || end < start) end = text.find(right, start);
    if (end == std::string_view::npos) break;
    pieces.push_back(text.substr(start, end - start));
    leftAt = text.find(left, start);
  }
  return static_cast<int>(pieces.size());
}

std::string TextBefore(std::string_view text, std::string_view separator) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return {};
  return std::string(text.substr(0, at));
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  if (text.empty()) return {};
  if (separator.empty()) return {std::string(text)};
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

}  // namespace Platform
