#include "browser/DllCommandTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gui/MessageBox.h"

namespace Vorlane {
namespace {

constexpr DllCommand kRows[DllCommandTable::kRowCount] = {
    {0, "", "OpenProcess", true},
    {1, "", "TerminateProcess", true},
    {2, "kernel32", "CloseHandle", true},
    {3, "kernel32.dll", "GetCurrentProcessId", true},
    {4, "", "CreateWaitableTimerA", true},
    {5, "", "SetWaitableTimer", true},
    {6, "", "MsgWaitForMultipleObjects", true},
    {7, "", "CloseHandle", true},
    {8, "kernel32.dll", "CreateProcessA", true},
    {9, "user32", "FindWindowExA", true},
    {10, "user32", "IsWindow", true},
    {11, "", "IsWindowVisible", true},
    {12, "user32.dll", "GetWindowThreadProcessId", true},
    {13, "user32", "GetWindowTextLengthA", true},
    {14, "", "GetWindowTextA", true},
    {15, "user32.dll", "GetClassNameA", true},
    {16, "BrovLink.dll", "chrome_get_tabs", false},
    {17, "BrovLink.dll", "chrome_struct_tabs_size", false},
    {18, "BrovLink.dll", "chrome_struct_tabs_desc", false},
    {19, "ntdll.dll", "memcpy", true},
    {20, "BrovLink.dll", "chrome_buffer_free", false},
    {21, "BrovLink.dll", "chrome_struct_tabs_id", false},
    {22, "BrovLink.dll", "chrome_struct_tabs_title", false},
    {23, "BrovLink.dll", "chrome_struct_tabs_type", false},
    {24, "BrovLink.dll", "chrome_struct_tabs_url", false},
    {25, "BrovLink.dll", "chrome_struct_tabs_ws", false},
    {26, "BrovLink.dll", "chrome_struct_tabs_free", false},
    {27, "BrovLink.dll", "chrome_new_tab", false},
    {28, "BrovLink.dll", "chrome_struct_tab_desc", false},
    {29, "BrovLink.dll", "chrome_struct_tab_id", false},
    {30, "BrovLink.dll", "chrome_struct_tab_url", false},
    {31, "BrovLink.dll", "chrome_struct_tab_ws", false},
    {32, "BrovLink.dll", "chrome_struct_tab_type", false},
    {33, "BrovLink.dll", "chrome_struct_tab_title", false},
    {34, "BrovLink.dll", "chrome_struct_tab_free", false},
    {35, "BrovLink.dll", "chrome_close_tab", false},
    {36, "BrovLink.dll", "chrome_activate_tab", false},
    {37, "BrovLink.dll", "chrome_get_tab_count", false},
    {38, "BrovLink.dll", "chrome_accessor_link_start2", false},
    {39, "BrovLink.dll", "chrome_accessor_close", false},
    {40, "BrovLink.dll", "chrome_accessor_islinked", false},
    {41, "BrovLink.dll", "chrome_accessor_navigate", false},
    {42, "BrovLink.dll", "chrome_accessor_reload", false},
    {43, "BrovLink.dll", "chrome_accessor_get_resource_content", false},
    {44, "BrovLink.dll", "chrome_accessor_get_resource_list", false},
    {45, "BrovLink.dll", "chrome_struct_resource_size", false},
    {46, "BrovLink.dll", "chrome_struct_resource_index", false},
    {47, "BrovLink.dll", "chrome_struct_resource_url", false},
    {48, "BrovLink.dll", "chrome_struct_resource_type", false},
    {49, "BrovLink.dll", "chrome_struct_resource_mimetype", false},
    {50, "BrovLink.dll", "chrome_struct_resource_content_size", false},
    {51, "BrovLink.dll", "chrome_struct_resource_free", false},
    {52, "BrovLink.dll", "chrome_accessor_isloading", false},
    {53, "BrovLink.dll", "chrome_accessor_capture_screenshot", false},
    {54, "BrovLink.dll", "chrome_accessor_update_frame", false},
    {55, "BrovLink.dll", "chrome_accessor_get_child_frame_count", false},
    {56, "BrovLink.dll", "chrome_accessor_get_main_frame", false},
    {57, "BrovLink.dll", "chrome_struct_frame_id", false},
    {58, "BrovLink.dll", "chrome_struct_frame_mimetype", false},
    {59, "BrovLink.dll", "chrome_struct_frame_name", false},
    {60, "BrovLink.dll", "chrome_struct_frame_parentid", false},
    {61, "BrovLink.dll", "chrome_struct_frame_url", false},
    {62, "BrovLink.dll", "chrome_accessor_get_child_frame", false},
    {63, "BrovLink.dll", "chrome_accessor_get_execution_contextid_count", false},
    {64, "BrovLink.dll", "chrome_accessor_get_execution_contextid", false},
    {65, "BrovLink.dll", "chrome_struct_execution_frameid", false},
    {66, "BrovLink.dll", "chrome_struct_execution_contextid", false},
    {67, "Ole32.dll", "CoCreateGuid", true},
    {68, "BrovLink.dll", "chrome_accessor_evaluate", false},
    {69, "BrovLink.dll", "chrome_struct_eval_result_desc", false},
    {70, "BrovLink.dll", "chrome_struct_eval_result_type", false},
    {71, "BrovLink.dll", "chrome_struct_eval_result_subtype", false},
    {72, "BrovLink.dll", "chrome_struct_eval_result_classname", false},
    {73, "BrovLink.dll", "chrome_struct_eval_result_textvalue", false},
    {74, "BrovLink.dll", "chrome_struct_eval_result_numbervalue", false},
    {75, "BrovLink.dll", "chrome_struct_eval_result_exception", false},
    {76, "BrovLink.dll", "chrome_struct_eval_result_free", false},
    {77, "BrovLink.dll", "chrome_accessor_release_group_name", false},
    {78, "BrovLink.dll", "chrome_accessor_clear_browser_cache", false},
    {79, "BrovLink.dll", "chrome_accessor_can_clear_browser_cookies", false},
    {80, "BrovLink.dll", "chrome_accessor_clear_browser_cookies", false},
    {81, "BrovLink.dll", "chrome_accessor_get_all_cookies", false},
    {82, "BrovLink.dll", "chrome_accessor_get_cookies", false},
    {83, "BrovLink.dll", "chrome_struct_cookies_size", false},
    {84, "BrovLink.dll", "chrome_struct_cookies_index", false},
    {85, "BrovLink.dll", "chrome_struct_cookie_name", false},
    {86, "BrovLink.dll", "chrome_struct_cookie_value", false},
    {87, "BrovLink.dll", "chrome_struct_cookie_domain", false},
    {88, "BrovLink.dll", "chrome_struct_cookie_path", false},
    {89, "BrovLink.dll", "chrome_struct_cookie_httponly", false},
    {90, "BrovLink.dll", "chrome_struct_cookies_free", false},
    {91, "BrovLink.dll", "chrome_accessor_set_cookie", false},
    {92, "BrovLink.dll", "chrome_accessor_delete_cookie", false},
    {93, "BrovLink.dll", "chrome_accessor_set_user_agent_override", false},
    {94, "BrovLink.dll", "chrome_accessor_set_device_metrics_override", false},
    {95, "BrovLink.dll", "chrome_accessor_set_geolocation_override", false},
    {96, "BrovLink.dll", "chrome_accessor_set_touch_emulation_enabled", false},
    {97, "BrovLink.dll", "chrome_acceessor_set_cpu_throttling_rate", false},
    {98, "BrovLink.dll", "chrome_accessor_dispatch_key_event", false},
    {99, "BrovLink.dll", "chrome_accessor_dispatch_mouse_event", false},
    {100, "BrovLink.dll", "chrome_new_touch_points", false},
    {101, "BrovLink.dll", "chrome_add_touch_point", false},
    {102, "BrovLink.dll", "chrome_accessor_dispatch_touch_event", false},
    {103, "BrovLink.dll", "chrome_free_touch_points", false},
    {104, "BrovLink.dll", "chrome_accessor_synthesize_pinch_gesture", false},
    {105, "BrovLink.dll", "chrome_accessor_synthesize_scroll_gesture", false},
    {106, "BrovLink.dll", "chrome_accessor_synthesize_tap_gesture", false},
    {107, "BrovLink.dll", "chrome_accessor_can_clear_browser_cache", false},
    {108, "BrovLink.dll", "chrome_class_acccessor_free", false},
};

std::string MissingCommandMessage(const DllCommand& row) {
  std::string message = "无法找到指定DLL库文件";
  if (row.library[0] != '\0') message.append("“").append(row.library).append("”");
  return message.append("中的输出命令“").append(row.function).append("”");
}

// The box is the last thing the program does.
[[noreturn]] void EndForMissingCommand(const DllCommand& row) {
  std::string text = "运行时出错!\n\n错误信息：" + MissingCommandMessage(row) + "\n";
  Platform::MessageBox(text, "错误", Platform::MessageIcon::kStop);
  std::_Exit(-1);
}

}  // namespace

// Never destroyed: objects that outlive it at the program's end (an accessor closing its link)
// still call through it; its modules go back with the process.
DllCommandTable& DllCommandTable::Program() {
  static DllCommandTable* table = new DllCommandTable(Platform::Loader::Program());
  return *table;
}

DllCommandTable::DllCommandTable(const Platform::Loader& loader) : loader_(loader) {}

DllCommandTable::~DllCommandTable() {
  for (Binding& binding : bindings_) loader_.Release(binding.module.exchange(nullptr));
}

const DllCommand& DllCommandTable::Row(int index) { return kRows[index]; }

void* DllCommandTable::Address(int index, void* linked) {
  void* address = bindings_[index].address.load(std::memory_order_acquire);
  return address != nullptr ? address : Bind(kRows[index], linked);
}

bool DllCommandTable::IsBound(int index) const { return bindings_[index].address.load() != nullptr; }

int DllCommandTable::BoundRowCount() const {
  int count = 0;
  for (const Binding& binding : bindings_) count += binding.address.load() != nullptr ? 1 : 0;
  return count;
}

void* DllCommandTable::Bind(const DllCommand& row, void* linked) {
  void* address = row.linkedDirectly ? linked : BindFromLibrary(row);
  if (address == nullptr) EndForMissingCommand(row);
  bindings_[row.index].address.store(address, std::memory_order_release);
  return address;
}

void* DllCommandTable::BindFromLibrary(const DllCommand& row) {
  void* module = loader_.Load(row.library);
  void* address = loader_.Find(module, row.function);
  if (address == nullptr) {
    loader_.Release(module);
    return nullptr;
  }
  // A second thread binding the same row at once gives its own handle back.
  void* earlier = bindings_[row.index].module.exchange(module);
  loader_.Release(earlier);
  return address;
}

}  // namespace Vorlane
