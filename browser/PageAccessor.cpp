#include "browser/PageAccessor.h"

#include <cmath>
#include <cstdio>

#include "browser/LibraryList.h"
#include "browser/LibraryText.h"
#include "browser/LockedLink.h"

namespace Vorlane {
namespace {

// A name no other evaluation shares: "ChromeRemoteObject" and the GUID's parts, unseparated.
std::string NewObjectGroup(DllCommandTable& table) {
  Platform::GUID guid{};
  Dll::Call<Dll::CoCreateGuid>(table, &guid);
  char name[64];
  std::snprintf(name, sizeof name, "ChromeRemoteObject%08X%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return name;
}

// Truncated toward zero, keeping the low 32 bits; a number beyond 64 bits gives 0, as the
// processor's own conversion does.
int TruncatedNumber(double number) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  double whole = std::trunc(number);
  if (!(whole > -kLimit && whole < kLimit)) return 0;
  return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(whole)));
}

void CopyEvalResult(DllCommandTable& table, Dll::EvalResult* result, EvalRecord& record) {
  CopyLibraryText<Dll::chrome_struct_eval_result_desc>(table, record.description, result);
  CopyLibraryText<Dll::chrome_struct_eval_result_type>(table, record.type, result);
  CopyLibraryText<Dll::chrome_struct_eval_result_subtype>(table, record.subtype, result);
  CopyLibraryText<Dll::chrome_struct_eval_result_classname>(table, record.className, result);
  CopyLibraryText<Dll::chrome_struct_eval_result_textvalue>(table, record.textValue, result);
  record.numberValue = TruncatedNumber(Dll::Call<Dll::chrome_struct_eval_result_numbervalue>(table, result));
  record.exception = Dll::Call<Dll::chrome_struct_eval_result_exception>(table, result);
}

void CopyResource(DllCommandTable& table, Dll::Resource* resource, ResourceRecord& record) {
  CopyLibraryText<Dll::chrome_struct_resource_url>(table, record.url, resource);
  CopyLibraryText<Dll::chrome_struct_resource_type>(table, record.type, resource);
  CopyLibraryText<Dll::chrome_struct_resource_mimetype>(table, record.mimeType, resource);
  record.contentSize = Dll::Call<Dll::chrome_struct_resource_content_size>(table, resource);
}

}  // namespace

PageAccessor::PageAccessor(DllCommandTable& table) : table_(table), lock_(Platform::CreateLock()) {}

PageAccessor::PageAccessor() : PageAccessor(DllCommandTable::Program()) {}

PageAccessor::~PageAccessor() {
  Close();
  Platform::DestroyLock(lock_);
}

int PageAccessor::LinkStart(const std::string& webSocketUrl) {
  {
    std::lock_guard lock(linkMutex_);
    if (refused_) return 0;
    if (link_.load() != nullptr && url_ == webSocketUrl) return 1;
  }
  Close();
  Dll::Link* link = Dll::Call<Dll::chrome_accessor_link_start2>(table_, webSocketUrl.c_str());
  if (link == nullptr) return 0;
  {
    std::lock_guard lock(linkMutex_);
    if (!refused_) {
      url_ = webSocketUrl;
      link_.store(link);
      return 1;
    }
  }
  CloseLink(link);  // refused while it opened
  return 0;
}

void PageAccessor::Close() {
  Dll::Link* link = nullptr;
  {
    std::lock_guard lock(linkMutex_);
    link = link_.exchange(nullptr);
    url_.clear();
  }
  if (link != nullptr) CloseLink(link);
}

void PageAccessor::RefuseLinks() {
  {
    std::lock_guard lock(linkMutex_);
    refused_ = true;
  }
  Close();
}

void PageAccessor::AllowLinks() {
  std::lock_guard lock(linkMutex_);
  refused_ = false;
}

// The reference goes back under the lock, so that a method still working on the link on another
// thread (its command failed by the close) is done with it first.
void PageAccessor::CloseLink(Dll::Link* link) {
  Dll::Call<Dll::chrome_accessor_close>(table_, link);
  Platform::LockScope scope(lock_);
  Dll::Call<Dll::chrome_class_acccessor_free>(table_, link);
}

int PageAccessor::IsLinked() { return LinkedCall<Dll::chrome_accessor_islinked>(0); }

int PageAccessor::Navigate(const std::string& url, const std::string& referrer) {
  return LinkedCall<Dll::chrome_accessor_navigate>(0, url.c_str(), referrer.c_str());
}

int PageAccessor::Reload(int ignoreCache) { return LinkedCall<Dll::chrome_accessor_reload>(0, ignoreCache, ""); }

std::string PageAccessor::GetResourceContent(const std::string& frameId, const std::string& url, int& base64Encoded) {
  LockedLink link(lock_, link_);
  if (!link) return {};
  return LibraryText<Dll::chrome_accessor_get_resource_content>(table_, link.get(), frameId.c_str(), url.c_str(),
                                                                &base64Encoded);
}

int PageAccessor::GetResourceList(std::vector<ResourceRecord>& resources) {
  LockedLink link(lock_, link_);
  Dll::ResourceList* list = link ? Dll::Call<Dll::chrome_accessor_get_resource_list>(table_, link.get()) : nullptr;
  if (list == nullptr) return 0;
  return TakeLibraryList<Dll::chrome_struct_resource_size, Dll::chrome_struct_resource_index,
                         Dll::chrome_struct_resource_free>(table_, list, resources, CopyResource);
}

int PageAccessor::IsLoading() { return LinkedCall<Dll::chrome_accessor_isloading>(0); }

std::string PageAccessor::CaptureScreenshot(const std::string& format, int quality, int fromSurface) {
  LockedLink link(lock_, link_);
  if (!link) return {};
  return LibraryText<Dll::chrome_accessor_capture_screenshot>(table_, link.get(), format.c_str(), quality, fromSurface);
}

int PageAccessor::UpdateFrame() { return LinkedCall<Dll::chrome_accessor_update_frame>(0); }

int PageAccessor::GetChildFrameCount() { return LinkedCall<Dll::chrome_accessor_get_child_frame_count>(0); }

void PageAccessor::FillFrame(Dll::Frame* frame, FrameRecord& record) {
  if (frame == nullptr) return;
  CopyLibraryText<Dll::chrome_struct_frame_id>(table_, record.id, frame);
  CopyLibraryText<Dll::chrome_struct_frame_mimetype>(table_, record.mimeType, frame);
  CopyLibraryText<Dll::chrome_struct_frame_name>(table_, record.name, frame);
  CopyLibraryText<Dll::chrome_struct_frame_parentid>(table_, record.parentId, frame);
  CopyLibraryText<Dll::chrome_struct_frame_url>(table_, record.url, frame);
}

int PageAccessor::GetMainFrame(FrameRecord& frame) {
  frame = FrameRecord{};
  LockedLink link(lock_, link_);
  if (link) FillFrame(Dll::Call<Dll::chrome_accessor_get_main_frame>(table_, link.get()), frame);
  return 1;
}

// An index outside the child frames leaves the record empty. The library checks the index too (it
// gives NULL); the count check here keeps that rule this class's own.
int PageAccessor::GetChildFrame(int index, FrameRecord& frame) {
  frame = FrameRecord{};
  LockedLink link(lock_, link_);
  if (link && index >= 0 && index < Dll::Call<Dll::chrome_accessor_get_child_frame_count>(table_, link.get())) {
    FillFrame(Dll::Call<Dll::chrome_accessor_get_child_frame>(table_, link.get(), index), frame);
  }
  return 1;
}

int PageAccessor::GetExecutionContextId(const std::string& frameId) {
  LockedLink link(lock_, link_);
  if (!link) return -1;
  int count = Dll::Call<Dll::chrome_accessor_get_execution_contextid_count>(table_, link.get());
  for (int i = 0; i < count; ++i) {
    Dll::Execution* context = Dll::Call<Dll::chrome_accessor_get_execution_contextid>(table_, link.get(), i);
    if (context == nullptr) continue;
    std::string contextFrameId = LibraryText<Dll::chrome_struct_execution_frameid>(table_, context);
    if (!contextFrameId.empty() && contextFrameId == frameId) {
      return Dll::Call<Dll::chrome_struct_execution_contextid>(table_, context);
    }
  }
  return -1;
}

int PageAccessor::Evaluate(const std::string& expression, int contextId, EvalRecord& result) {
  LockedLink link(lock_, link_);
  if (!link) return 0;
  std::string group = NewObjectGroup(table_);
  Dll::EvalResult* evaluated = nullptr;
  int ok = Dll::Call<Dll::chrome_accessor_evaluate>(table_, link.get(), expression.c_str(), group.c_str(), 1, 1,
                                                    contextId, 1, 0, 0, 0, &evaluated);
  if (ok != 0 && evaluated != nullptr) {
    CopyEvalResult(table_, evaluated, result);
    Dll::Call<Dll::chrome_struct_eval_result_free>(table_, evaluated);
  }
  Dll::Call<Dll::chrome_accessor_release_group_name>(table_, link.get(), group.c_str());
  return ok;
}

}  // namespace Vorlane
