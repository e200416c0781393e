#include "platform/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ThreadLocale.h"

namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string wide;
};

// One case a row.
// clang-format off
const Utf8Case kUtf8Cases[] = {
    {.name = "Ascii",                     .utf8 = "chrome",               .wide = u"chrome"},
    {.name = "TwoAndThreeBytes",          .utf8 = "\xC3\xA9\xE6\xB5\x8F", .wide = u"\u00E9\u6D4F"},
    {.name = "FourBytesAsASurrogatePair", .utf8 = "\xF0\x9F\x98\x80",     .wide = u"\U0001F600"},
    {.name = "StrayContinuationByte",     .utf8 = "a\x80z",               .wide = u"a\uFFFDz"},
    {.name = "SequenceCutAtTheEnd",       .utf8 = "a\xE6\xB5",            .wide = u"a\uFFFD"},
    {.name = "SequenceCutBeforeAByte",    .utf8 = "\xE6\xB5z",            .wide = u"\uFFFDz"},
    {.name = "OverlongForm",              .utf8 = "\xC0\xAF",             .wide = u"\uFFFD\uFFFD"},
    {.name = "Surrogate",                 .utf8 = "\xED\xA0\x80",         .wide = u"\uFFFD"},
    {.name = "PastTheLastCodePoint",      .utf8 = "\xF4\x90\x80\x80",     .wide = u"\uFFFD"},
};
// clang-format on

class Utf8Text : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Text, DecodesWellFormedSequencesAndReplacesEachBrokenOne) {
  EXPECT_EQ(Platform::Utf8ToUtf16(GetParam().utf8), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Text, testing::ValuesIn(kUtf8Cases),
                         [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf8ToAnsi, GivesTheThreadsCharsetWithQuestionMarksForWhatItLacks) {
  {
    USE_THREAD_LOCALE(gbk, "zh_CN.GBK");
    EXPECT_EQ(Platform::Utf8ToAnsi("\xE6\xB5\x8F x"), "\xE4\xAF x");
  }
  USE_THREAD_LOCALE(ascii, "C");
  EXPECT_EQ(Platform::Utf8ToAnsi("\xE6\xB5\x8F x"), "? x");
}

}  // namespace
