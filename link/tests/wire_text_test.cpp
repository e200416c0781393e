#include <gtest/gtest.h>

#include "link/WireText.h"

using Orvane::FromWire;
using Orvane::ToWire;

TEST(WireText, RoundTripsAndReplacesBrokenSequences) {
  const std::u16string samples[] = {u"", u"abc", u"对象销毁", u"\U0001F600 smile", u"\u2028"};
  for (const auto& text : samples) EXPECT_EQ(FromWire(ToWire(text)), text);

  EXPECT_EQ(ToWire(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone high surrogate
  EXPECT_EQ(FromWire("a\xC3"), u"a\uFFFD");                                // cut sequence
  EXPECT_EQ(FromWire("\xC0\xAF"), u"\uFFFD\uFFFD");                        // overlong
  EXPECT_EQ(FromWire("\xED\xA0\x80"), u"\uFFFD");                          // encoded surrogate
}

TEST(WireText, EqualsIgnoringCaseComparesAsciiLetters) {
  EXPECT_TRUE(Orvane::EqualsIgnoringCase("Target is closing", "TARGET IS CLOSING"));
  EXPECT_FALSE(Orvane::EqualsIgnoringCase("Target is closing", "Target is closing\n"));
  EXPECT_FALSE(Orvane::EqualsIgnoringCase("a", "b"));
}
