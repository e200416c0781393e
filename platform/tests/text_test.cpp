#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/FormatText.h"
#include "platform/TextNumber.h"
#include "tests/support/ThreadLocale.h"

namespace {

using Platform::CollectTextsBetween;
using Platform::SplitText;
using Platform::TextBefore;
using Platform::TextBetween;
using Platform::ToInteger;
using Platform::ToNumber;

TEST(TextBetween, FirstLeftMarkerToTheNextRightMarker) {
  struct Case {
    std::string text, left, right, expected;
  };
  const std::vector<Case> cases = {
      {R"(<li><input value="true"></li>)", "value=\"", "\"", "true"},
      {R"(a value="x" value="y")", "value=\"", "\"", "x"},
      {"[one][two]", "[", "]", "one"},
      {"]x[y]", "[", "]", "y"},  // the right marker is looked for after the left one only
      {"no markers", "[", "]", ""},
      {"[open only", "[", "]", ""},
      {"Value=\"T\"", "value=\"", "\"", ""},  // case counts
      {"abc", "", "c", "ab"},
      {"[]", "[", "]", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextBetween(c.text, c.left, c.right), c.expected) << c.text;
}

TEST(CollectTextsBetween, EachLeftMarkerToTheNextRightMarkerAfterIt) {
  using Pieces = std::vector<std::string_view>;
  struct Case {
    std::string text, left, right;
    Pieces expected;
  };
  const std::vector<Case> cases = {
      {R"(<ul><li value="false">a</li><li value="true">b</li></ul>)",
       "<li",
       "/li>",
       {R"( value="false">a<)", R"( value="true">b<)"}},
      {"[one][two][three]", "[", "]", {"one", "two", "three"}},
      // The search goes on after the left marker, not after the piece: nested markers overlap.
      {"[a[b]c]", "[", "]", {"a[b", "b"}},
      {"[a][b", "[", "]", {"a"}},  // a left marker without a right one after it ends the search
      {"]x[y]", "[", "]", {"y"}},
      {"no markers", "[", "]", {}},
      {"", "[", "]", {}},
      {"<LI>x/li>", "<li", "/li>", {}},  // case counts
      {"[][]", "[", "]", {"", ""}},
      {"[a][b]", "[", "", {"", ""}},  // an empty right marker closes each piece at once
      {"a]b]", "", "]", {}},
      {"<<<a>", "<<", ">", {"<a"}},  // the search goes on after the whole left marker
      {"[a[b]c[d]", "[", "]", {"a[b", "b", "d"}},
  };
  for (const Case& c : cases) {
    Pieces pieces = {"stale"};
    EXPECT_EQ(CollectTextsBetween(c.text, c.left, c.right, pieces), static_cast<int>(c.expected.size())) << c.text;
    EXPECT_EQ(pieces, c.expected) << c.text;
  }
}

// Quiz markup whose <li tags are never closed: one piece per tag, each running to the one right
// marker at the end, as views into the text rather than copies of it.
TEST(CollectTextsBetween, UnclosedMarkersGivePiecesThatShareTheText) {
  constexpr int kOptions = 20000;
  std::string html;
  for (int i = 0; i < kOptions; ++i) html += R"(<li><input value="false">)";
  html += "/li>";
  std::vector<std::string_view> pieces;
  ASSERT_EQ(CollectTextsBetween(html, "<li", "/li>", pieces), kOptions);
  const char* const textEnd = html.data() + html.size() - 4;
  for (const std::string_view& piece : pieces) {
    ASSERT_GE(piece.data(), html.data());
    ASSERT_EQ(piece.data() + piece.size(), textEnd) << "every piece ends at the one right marker";
  }
  EXPECT_EQ(pieces.front().size(), html.size() - 3 - 4);
  EXPECT_EQ(pieces.back(), R"(><input value="false">)");
  EXPECT_LE(pieces.capacity() * sizeof(std::string_view), 2 * kOptions * sizeof(std::string_view) + 64)
      << "the pieces take no more than their views";
}

TEST(TextBefore, TextBeforeTheFirstSeparator) {
  struct Case {
    std::string text, separator, expected;
  };
  const std::vector<Case> cases = {
      {"/usr/bin/chromium --remote-debugging-port=8888 --flag", " --", "/usr/bin/chromium"},
      {"/usr/bin/chromium", " --", ""},
      {" --x", " --", ""},
      {"a-b", "-", "a"},
      {"a --B", " --b", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextBefore(c.text, c.separator), c.expected) << c.text;
}

TEST(SplitText, PartsBetweenSeparators) {
  using Parts = std::vector<std::string>;
  struct Case {
    std::string text, separator;
    Parts expected;
  };
  const std::vector<Case> cases = {
      {"10.5,20.25", ",", {"10.5", "20.25"}},
      {"a,,b", ",", {"a", "", "b"}},
      {"a,", ",", {"a", ""}},
      {",a", ",", {"", "a"}},
      {"single", ",", {"single"}},
      {"", ",", {}},
      {"a, b, c", ", ", {"a", "b", "c"}},
      {"a,b", "", {"a,b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, c.separator), c.expected) << c.text;
}

TEST(ToNumber, LeadingRealNumber) {
  struct Case {
    std::string text;
    double expected;
  };
  const std::vector<Case> cases = {
      {"10.5", 10.5}, {"20.25", 20.25}, {"-3", -3.0}, {" +7.5", 7.5}, {"1e3", 1000.0},
      {"12px", 12.0}, {".5", 0.5},      {"", 0.0},    {"abc", 0.0},   {"-", 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ToNumber(c.text), c.expected) << c.text;
  EXPECT_TRUE(std::isinf(ToNumber("Infinity")));
}

TEST(ToInteger, LeadingDigitsOnly) {
  struct Case {
    std::string text;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"120.5", 120},
      {"120", 120},
      {"-7", -7},
      {" +42abc", 42},
      {"1e3", 1},
      {"-0.9", 0},
      {"", 0},
      {"x1", 0},
      {"2147483647", INT32_MAX},
      {"99999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ToInteger(c.text), c.expected) << c.text;
}

TEST(Numbers, DecimalPointIsAPointInEveryLocale) {
  // Scripts are JavaScript, whatever the user's locale; under this one C's own functions use ','.
  USE_THREAD_LOCALE(locale, "de_DE.UTF-8");
  EXPECT_EQ(Platform::FormatText("%.1f", 2.5), "2.5");
  EXPECT_DOUBLE_EQ(ToNumber("10.5"), 10.5);
}

}  // namespace
