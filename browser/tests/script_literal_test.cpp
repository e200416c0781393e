#include "browser/ScriptLiteral.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ThreadLocale.h"

namespace Vorlane {
namespace {

using Orvane::Testing::ThreadLocale;

struct Case {
  const char* name;
  std::string text;
  std::string escaped;
};

TEST(ScriptLiteral, EscapesWhatWouldEndOrBreakALiteral) {
  ThreadLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Installed());
  const Case cases[] = {
      {"plain", "#quiz input.answer", "#quiz input.answer"},
      {"single quote", "it's", "it\\'s"},
      {"double quote", "[name=\"a\"]", "[name=\\\"a\\\"]"},
      {"backslash", "a\\b", "a\\\\b"},
      {"line ends and tab", "a\nb\r\n\tc", "a\\nb\\r\\n\\tc"},
      {"other control bytes", std::string("a\x01z\x7F", 4) + std::string(1, '\0'), "a\\x01z\\x7F\\x00"},
      {"script end tag", "</script><!--", "\\x3C/script>\\x3C!--"},
      {"line separators", "a\u2028b\u2029c", "a\\u2028b\\u2029c"},
      {"other characters keep their bytes", "课程 \u00e9", "课程 \u00e9"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptLiteralBody(c.text), c.escaped) << c.name;
}

TEST(ScriptLiteral, KeepsADoubleByteCharacterWhoseTrailByteLooksLikeABackslash) {
  ThreadLocale gbk("zh_CN.GBK");
  if (!gbk.Installed()) GTEST_SKIP() << "zh_CN.GBK is not generated on this machine";
  const std::string text = "\x81\x5C'\\";  // GBK U+4E57, a quote, a backslash
  EXPECT_EQ(ScriptLiteralBody(text), "\x81\x5C\\'\\\\");
}

TEST(ScriptLiteral, PassesBytesThatAreNoCharacterOfTheCharset) {
  ThreadLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Installed());
  EXPECT_EQ(ScriptLiteralBody("\xFF'\xE2\x80"), "\xFF\\'\xE2\x80");
}

}  // namespace
}  // namespace Vorlane
