// The texts-between-markers functions against a plain model of their contracts: a naive search,
// byte by byte, instead of the library's find.
#include <string>
#include <vector>

#include "fuzz/FuzzKit.h"
#include "platform/Text.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

// The first place at or after from where marker starts: a loop over every place, no find.
size_t NaiveFind(std::string_view text, std::string_view marker, size_t from) {
  for (size_t at = from; at <= text.size() && text.size() - at >= marker.size(); ++at) {
    size_t k = 0;
    while (k < marker.size() && text[at + k] == marker[k]) ++k;
    if (k == marker.size()) return at;
  }
  return kNone;
}

void Between(std::string_view text, std::string_view left, std::string_view right) {
  const size_t leftAt = NaiveFind(text, left, 0);
  const size_t rightAt = leftAt == kNone ? kNone : NaiveFind(text, right, leftAt + left.size());
  const std::string expected =
      rightAt == kNone ? "" : std::string(text.substr(leftAt + left.size(), rightAt - leftAt - left.size()));
  FUZZ_CHECK_SAME(Platform::TextBetween(text, left, right), expected);
}

// The pieces are exactly those of the walk from each left marker to the next one after its end, each
// a view into the text itself (nothing copied, so memory stays linear in the text).
void Collect(std::string_view text, std::string_view left, std::string_view right) {
  const std::string_view stale = "stale";
  std::vector<std::string_view> pieces{stale};
  const int count = Platform::CollectTextsBetween(text, left, right, pieces);
  FUZZ_CHECK(count == static_cast<int>(pieces.size()));
  if (left.empty()) {
    FUZZ_CHECK(pieces.empty());
    return;
  }
  std::vector<std::string_view> expected;
  for (size_t leftAt = NaiveFind(text, left, 0); leftAt != kNone;
       leftAt = NaiveFind(text, left, leftAt + left.size())) {
    const size_t start = leftAt + left.size();
    const size_t end = NaiveFind(text, right, start);
    if (end == kNone) break;  // no right marker after this one, so none after any later one
    expected.push_back(text.substr(start, end - start));
  }
  FUZZ_CHECK(pieces.size() == expected.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    FUZZ_CHECK(pieces[i].data() == expected[i].data() && pieces[i].size() == expected[i].size());
  }
}

void Before(std::string_view text, std::string_view separator) {
  const size_t at = NaiveFind(text, separator, 0);
  FUZZ_CHECK_SAME(Platform::TextBefore(text, separator), at == kNone ? "" : text.substr(0, at));
}

// The parts joined by the separator give the text back, and no part holds the separator.
void Split(std::string_view text, std::string_view separator) {
  const std::vector<std::string> parts = Platform::SplitText(text, separator);
  if (text.empty()) {
    FUZZ_CHECK(parts.empty());
    return;
  }
  if (separator.empty()) {
    FUZZ_CHECK(parts.size() == 1 && parts[0] == text);
    return;
  }
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
    FUZZ_CHECK(NaiveFind(parts[i], separator, 0) == kNone);
  }
  FUZZ_CHECK_SAME(joined, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Input input(data, size);
  // Short markers from a small alphabet, so that they occur in the text often.
  const std::string_view left = input.Take(input.Byte() % 5);
  const std::string_view right = input.Take(input.Byte() % 5);
  const std::string_view text = input.Rest();
  Between(text, left, right);
  Collect(text, left, right);
  Before(text, left);
  Split(text, right);
  return 0;
}
