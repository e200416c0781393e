#include "browser/TabList.h"

#include "browser/DllCommandTable.h"
#include "browser/LibraryText.h"

namespace Vorlane {

TabList::TabList(DllCommandTable& table) : table_(table), accessor_(table) {}

TabList::TabList() : TabList(DllCommandTable::Program()) {}

void TabList::SetHost(const std::string& host) { host_ = host; }

int TabList::GetTabs(std::vector<PageDom>& pages) {
  pages.clear();
  accessor_.Close();
  Dll::Tabs* list = Dll::Call<Dll::chrome_get_tabs>(table_, host_.c_str());
  if (list == nullptr) return 0;
  const int count = Dll::Call<Dll::chrome_struct_tabs_size>(table_, list);
  if (count > 0) pages.resize(static_cast<size_t>(count));
  for (unsigned int i = 0; i < pages.size(); ++i) {
    TabRecord& tab = pages[i].Bind(accessor_, host_);
    CopyLibraryText<Dll::chrome_struct_tabs_desc>(table_, tab.description, list, i);
    CopyLibraryText<Dll::chrome_struct_tabs_id>(table_, tab.id, list, i);
    CopyLibraryText<Dll::chrome_struct_tabs_title>(table_, tab.title, list, i);
    CopyLibraryText<Dll::chrome_struct_tabs_type>(table_, tab.type, list, i);
    CopyLibraryText<Dll::chrome_struct_tabs_url>(table_, tab.url, list, i);
    CopyLibraryText<Dll::chrome_struct_tabs_ws>(table_, tab.webSocketDebuggerUrl, list, i);
  }
  Dll::Call<Dll::chrome_struct_tabs_free>(table_, list);
  return static_cast<int>(pages.size());
}

int TabList::NewTab(const std::string& url, PageDom& page) {
  Dll::Tab* tab = Dll::Call<Dll::chrome_new_tab>(table_, host_.c_str(), url.c_str());
  if (tab == nullptr) return 0;
  TabRecord& record = page.Bind(accessor_, host_);
  CopyLibraryText<Dll::chrome_struct_tab_desc>(table_, record.description, tab);
  CopyLibraryText<Dll::chrome_struct_tab_id>(table_, record.id, tab);
  CopyLibraryText<Dll::chrome_struct_tab_url>(table_, record.url, tab);
  CopyLibraryText<Dll::chrome_struct_tab_ws>(table_, record.webSocketDebuggerUrl, tab);
  CopyLibraryText<Dll::chrome_struct_tab_type>(table_, record.type, tab);
  CopyLibraryText<Dll::chrome_struct_tab_title>(table_, record.title, tab);
  Dll::Call<Dll::chrome_struct_tab_free>(table_, tab);
  return 1;
}

int TabList::CloseTab(const PageDom& page) {
  const std::string id = page.GetId();
  return Dll::Call<Dll::chrome_close_tab>(table_, host_.c_str(), id.c_str());
}

int TabList::ActivateTab(const PageDom& page) {
  const std::string id = page.GetId();
  return Dll::Call<Dll::chrome_activate_tab>(table_, host_.c_str(), id.c_str());
}

int TabList::GetTabCount() {
  if (host_.empty()) return 0;
  return Dll::Call<Dll::chrome_get_tab_count>(table_, host_.c_str());
}

}  // namespace Vorlane
