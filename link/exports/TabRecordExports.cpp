// Tab lists and single tab records, read in place.
#include "link/Records.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/RecordAccess.h"

using namespace Orvane::Exports;

using Tab = chrome_struct_tab;
using Tabs = chrome_struct_tabs;

BROV_EXPORT int chrome_struct_tabs_size(Tabs* list) { return SizeOf(list); }
BROV_EXPORT char* chrome_struct_tabs_desc(Tabs* list, unsigned int index, int* out_len) {
  return FieldOut(ItemAt(list, index), &Tab::description, out_len);
}
BROV_EXPORT char* chrome_struct_tabs_devtools(Tabs* list, unsigned int index, int* out_len) {
  return FieldOut(ItemAt(list, index), &Tab::devtoolsFrontendUrl, out_len);
}
BROV_EXPORT char* chrome_struct_tabs_id(Tabs* list, unsigned int index, int* out_len) {
  return FieldOut(ItemAt(list, index), &Tab::id, out_len);
}
BROV_EXPORT char* chrome_struct_tabs_title(Tabs* list, unsigned int index, int* out_len) {
  return FieldOut(ItemAt(list, index), &Tab::title, out_len);
}
BROV_EXPORT char* chrome_struct_tabs_type(Tabs* list, unsigned int index, int* out_len) {
  return FieldOut(ItemAt(list, index), &Tab::type, out_len);
}
BROV_EXPORT char* chrome_struct_tabs_url(Tabs* list, unsigned int index, int* out_len) {
  return FieldOut(ItemAt(list, index), &Tab::url, out_len);
}
BROV_EXPORT char* chrome_struct_tabs_ws(Tabs* list, unsigned int index, int* out_len) {
  return FieldOut(ItemAt(list, index), &Tab::webSocketDebuggerUrl, out_len);
}
BROV_EXPORT void chrome_struct_tabs_free(Tabs* list) { delete list; }

BROV_EXPORT char* chrome_struct_tab_desc(Tab* tab, int* out_len) { return FieldOut(tab, &Tab::description, out_len); }
BROV_EXPORT char* chrome_struct_tab_devtools(Tab* tab, int* out_len) {
  return FieldOut(tab, &Tab::devtoolsFrontendUrl, out_len);
}
BROV_EXPORT char* chrome_struct_tab_id(Tab* tab, int* out_len) { return FieldOut(tab, &Tab::id, out_len); }
BROV_EXPORT char* chrome_struct_tab_title(Tab* tab, int* out_len) { return FieldOut(tab, &Tab::title, out_len); }
BROV_EXPORT char* chrome_struct_tab_type(Tab* tab, int* out_len) { return FieldOut(tab, &Tab::type, out_len); }
BROV_EXPORT char* chrome_struct_tab_url(Tab* tab, int* out_len) { return FieldOut(tab, &Tab::url, out_len); }
BROV_EXPORT char* chrome_struct_tab_ws(Tab* tab, int* out_len) {
  return FieldOut(tab, &Tab::webSocketDebuggerUrl, out_len);
}
BROV_EXPORT void chrome_struct_tab_free(Tab* tab) { delete tab; }
