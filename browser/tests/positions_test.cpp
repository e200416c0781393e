#include "browser/PositionScripts.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/PageDom.h"
#include "tests/support/BrowserPages.h"

namespace Vorlane {
namespace {

struct ReadCase {
  const char* text;
  double x, y;
};

TEST(PositionScripts, ReadWhatTheScriptsReturn) {
  const ReadCase cases[] = {
      {"10.5,20.25", 10.5, 20.25},
      {"10,320", 10, 320},
      {"-3,0", -3, 0},
      {"1,2,3", 1, 2},
      {"10", -1, -1},
      {"", -1, -1},
      {"TypeError: Cannot read properties of null (reading 'getBoundingClientRect')", -1, -1},
  };
  for (const ReadCase& c : cases) {
    const PagePosition position = PositionScripts::ReadPosition(c.text);
    EXPECT_DOUBLE_EQ(position.x, c.x) << c.text;
    EXPECT_DOUBLE_EQ(position.y, c.y) << c.text;
  }
}

class PositionsInBrowser : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(opened.ready) << "the test page did not load"; }
  int Main() const { return opened.MainContext(); }

  Testing::TestSite site;
  Testing::OpenedPage opened{site.Url("main.html")};
  PageDom& page = opened.page;
};

void ExpectPosition(const PagePosition& position, double x, double y) {
  EXPECT_DOUBLE_EQ(position.x, x);
  EXPECT_DOUBLE_EQ(position.y, y);
}

TEST_F(PositionsInBrowser, GiveAnElementsCornerInTheDocumentAndInTheViewport) {
  ASSERT_EQ(page.ScrollTo(Main(), 0, 300), 1);
  ExpectPosition(page.GetElementPagePosition(Main(), "#spot"), 10, 320);
  ExpectPosition(page.GetElementViewPosition(Main(), "#spot"), 10, 20);
  // A selector holding double quotes reaches the page as it is.
  ExpectPosition(page.GetElementViewPosition(Main(), "[data-name=\"spot box\"]"), 10, 20);
  EXPECT_EQ(page.GetScrollPosition(Main()), 300);
}

TEST_F(PositionsInBrowser, GiveMinusOneForAMissingElementOrNoContext) {
  ExpectPosition(page.GetElementPagePosition(Main(), "#missing"), -1, -1);
  ExpectPosition(page.GetElementViewPosition(-1, "#spot"), -1, -1);
  EXPECT_EQ(page.GetScrollPosition(-1), 0);
}

TEST_F(PositionsInBrowser, ReadTheScrollPositionUpToTheDecimalPoint) {
  // This browser snaps scroll offsets to whole pixels, so the page itself reports 120.5, as a
  // browser with fractional offsets does.
  EvalRecord reported;
  ASSERT_EQ(page.Evaluate("Object.defineProperty(document.documentElement, 'scrollTop', {get: () => 120.5});"
                          "String(document.documentElement.scrollTop)",
                          Main(), reported),
            1);
  ASSERT_EQ(reported.textValue, "120.5");
  EXPECT_EQ(page.GetScrollPosition(Main()), 120);
}

TEST(Positions, AnUnboundPageGivesMinusOneAndZero) {
  PageDom page;
  ExpectPosition(page.GetElementPagePosition(1, "#spot"), -1, -1);
  ExpectPosition(page.GetElementViewPosition(1, "#spot"), -1, -1);
  EXPECT_EQ(page.GetScrollPosition(1), 0);
}

}  // namespace
}  // namespace Vorlane
