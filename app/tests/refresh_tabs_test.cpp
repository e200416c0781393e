// "刷新" against a real headless Chromium on the debugging port.
#include <QListWidget>

#include <gtest/gtest.h>

#include <QPushButton>
#include "app/ProgramValues.h"
#include "app/window/MainWindow.h"
#include "support/Port8888.h"
#include "support/TestApplication.h"
#include "tests/support/Eventually.h"

#include <chrono>
#include <thread>

namespace Vorlane {
namespace {

// The page titles come from data URLs, so the test needs no server; title is URL-encoded.
std::string TitledPage(const std::string& title) { return "data:text/html,%3Ctitle%3E" + title + "%3C/title%3E"; }

TEST(RefreshTabs, SetsTheTitleToTheTabCountAndListsEveryTabsTitleInTheBrowsersOrder) {
  Testing::TestApplication();
  Testing::ChromiumOn8888 browser;
  CourseRunState state;
  CreateInOrder(state);
  MainWindow window(state);

  // Two more pages beside the start page, opened through the list the program uses.
  PageDom first, second;
  state.tabList->SetHost(kDebuggingHost);
  ASSERT_EQ(state.tabList->NewTab(TitledPage("Lesson%20one"), first), 1);
  ASSERT_EQ(state.tabList->NewTab(TitledPage("Lesson%20two"), second), 1);
  // New tabs show their titles once loaded; wait for both, so that the titles hold still.
  std::vector<PageDom> expected;
  auto hasTitle = [&](const char* title) {
    for (const PageDom& page : expected) {
      if (page.GetTitle() == title) return true;
    }
    return false;
  };
  ASSERT_TRUE(Orvane::Testing::Eventually(
      [&] {
        state.tabList->GetTabs(expected);
        return hasTitle("Lesson one") && hasTitle("Lesson two");
      },
      std::chrono::seconds(20)));

  window.Controls().refresh->click();

  EXPECT_EQ(window.windowTitle(), QString::number(state.tabList->GetTabCount()));
  state.tabList->GetTabs(expected);
  const auto* list = window.Controls().tabs;
  ASSERT_EQ(static_cast<size_t>(list->count()), state.pageList->size());
  ASSERT_EQ(state.pageList->size(), expected.size());
  QStringList titles;
  for (int i = 0; i < list->count(); ++i) {
    titles << list->item(i)->text();
    EXPECT_EQ(list->item(i)->text().toStdString(), expected[static_cast<size_t>(i)].GetTitle());
  }
  EXPECT_TRUE(titles.contains(QStringLiteral("Lesson one"))) << titles.join(',').toStdString();
  EXPECT_TRUE(titles.contains(QStringLiteral("Lesson two"))) << titles.join(',').toStdString();

  expected.clear();
  FreeInOrder(state);
}

TEST(RefreshTabs, WithoutABrowserTheTitleReads0AndTheListEmpties) {
  Testing::TestApplication();
  Testing::RequirePort8888Free();
  CourseRunState state;
  CreateInOrder(state);
  MainWindow window(state);
  auto* list = window.Controls().tabs;
  list->addItem(QStringLiteral("stale"));
  window.OnRefreshTabs();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("0"));
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(state.pageList->empty());
  FreeInOrder(state);
}

}  // namespace
}  // namespace Vorlane
