#pragma once
// The program's view of the browser's tabs at one DevTools address (host:port): lists,
// opens, closes and activates tabs through the library's tab functions and hands each tab out as
// a PageDom. All pages of one list share the list's accessor, so only one page link is open at a
// time; the pages borrow it and must not outlive the list. Failures show only as 0 results.
// The list takes no lock: host and the pages it hands out belong to the one worker step that
// uses them at a time; the shared accessor serialises its own library calls.
#include <string>
#include <vector>

#include "browser/PageAccessor.h"
#include "browser/PageDom.h"

namespace Vorlane {

class DllCommandTable;

class TabList {
 public:
  // Calls go through table, the program's one table unless a test brings its own.
  explicit TabList(DllCommandTable& table);
  TabList();
  // Two lists would share one lock and one link.
  TabList(const TabList&) = delete;
  TabList& operator=(const TabList&) = delete;

  void SetHost(const std::string& host);  // host name and port joined by a colon
  // Closes the shared link and replaces pages with one page per target of the browser, whatever
  // its type, in the browser's order; gives their number (0, pages empty, when none answers).
  int GetTabs(std::vector<PageDom>& pages);
  // Opens a tab at url and binds page to it; 0, page unchanged, when none was opened.
  int NewTab(const std::string& url, PageDom& page);
  int CloseTab(const PageDom& page);  // 1 when the browser says the target is closing
  int ActivateTab(const PageDom& page);
  int GetTabCount();  // every target of every type; 0 before a host is set
  PageAccessor& GetAccessor() { return accessor_; }

 private:
  DllCommandTable& table_;
  PageAccessor accessor_;  // the one link that all pages of this list share
  std::string host_;
};

}  // namespace Vorlane
