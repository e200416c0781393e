#include "platform/FormatText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Platform::FormatText;

struct Case {
  std::string formatted;
  std::string expected;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].formatted, cases[i].expected) << "case " << i;
}

TEST(FormatText, FillsTemplatesWithTextsAndIntegers) {
  const std::string selector = "#video > div.vjs-control-bar";
  const char* missing = nullptr;
  ExpectAll({
      {FormatText("document.querySelector('%s').rows[%d].cells[%d].innerText", std::string("#t"), 2, 5),
       "document.querySelector('#t').rows[2].cells[5].innerText"},
      {FormatText("document.querySelector(\"%s\")", selector),
       "document.querySelector(\"#video > div.vjs-control-bar\")"},
      {FormatText("a%sb", missing), "ab"},
      {FormatText("%s", std::string_view("50%d")), "50%d"},  // a value's '%' is not a conversion
      {FormatText("window.scrollTo(%d,%d)", -10, 0), "window.scrollTo(-10,0)"},
      {FormatText("checked=%s", "true"), "checked=true"},
      {FormatText("no values"), "no values"},
  });
}

TEST(FormatText, IntegersFormatAtTheirOwnWidthAsCVarargsWould) {
  const uint32_t data1 = 0xDEADBEEF;
  const uint16_t data2 = 0xAB;
  const uint16_t data3 = 0xCDEF;
  const uint8_t byte = 0x05;
  ExpectAll({
      {FormatText("ChromeRemoteObject%08X%04X%04x%02X", data1, data2, data3, byte),
       "ChromeRemoteObjectDEADBEEF00ABcdef05"},
      {FormatText("%X %u %d", -1, -1, 0xFFFFFFFFu), "FFFFFFFF 4294967295 -1"},
      {FormatText("%lld %ld %hd", INT64_MIN, int64_t{1} << 40, 7), "-9223372036854775808 1099511627776 7"},
      {FormatText("%X", int8_t{-1}), "FFFFFFFF"},  // narrower types become int
      {FormatText("%+d|% d|%-4d|%04d|%#x|%o", 5, 5, 5, 5, 255, 8), "+5| 5|5   |0005|0xff|10"},
      {FormatText("%c%c", 'o', 'k'), "ok"},
  });
}

TEST(FormatText, RealNumbers) {
  ExpectAll({
      {FormatText("%f", 1.5), "1.500000"},
      {FormatText("%g|%g|%g", 0.1, 1e20, 100.0), "0.1|1e+20|100"},
      {FormatText("%.2f|%8.3f|%-8.1f|", 3.14159, 2.0, -1.25), "3.14|   2.000|-1.2    |"},
      {FormatText("%e", 12345.0), "1.234500e+04"},
  });
}

TEST(FormatText, WidthAndPrecisionOfTexts) {
  ExpectAll({
      {FormatText("[%5s|%-5s|%.2s|%5.1s]", "ab", "cd", "efgh", "ij"), "[   ab|cd   |ef|    i]"},
  });
}

TEST(FormatText, PercentSignsThatStartNoConversionAreKept) {
  ExpectAll({
      {FormatText("100%% done"), "100% done"},
      {FormatText("100%"), "100%"},
      {FormatText("%n %p %y|%s", "v"), "%n %p %y|v"},
  });
}

TEST(FormatText, MissingOrMismatchedValuesCountAsEmptyOrZero) {
  ExpectAll({
      {FormatText("%s-%d-%f"), "-0-0.000000"},
      {FormatText("%d|%s|%c|", "x", 5, "y"), "0|||"},
      {FormatText("%d %d %x", 2.9, -2.9, 255.5), "2 -2 ff"},  // real numbers truncate toward zero
      {FormatText("%.1f", 3), "3.0"},
  });
}

}  // namespace
