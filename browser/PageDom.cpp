#include "browser/PageDom.h"

#include "browser/PageAccessor.h"

namespace Vorlane {

PageDom::PageDom() : ownAccessor_(std::make_unique<PageAccessor>()) {}

PageDom::~PageDom() = default;

PageDom::PageDom(const PageDom& other)
    : ownAccessor_(std::make_unique<PageAccessor>()), bound_(other.bound_), host_(other.host_), tab_(other.tab_) {}

PageDom& PageDom::operator=(const PageDom& other) {
  if (this == &other) return *this;
  // The own accessor is this page's and stays; a link it might hold is not the other's.
  bound_ = other.bound_;
  host_ = other.host_;
  tab_ = other.tab_;
  return *this;
}

TabRecord& PageDom::Bind(PageAccessor& accessor, const std::string& host) {
  tab_ = TabRecord{};
  bound_ = &accessor;
  host_ = host;
  return tab_;
}

int PageDom::Connect() {
  return Guarded(0, [](PageAccessor& accessor) { return accessor.IsLinked(); });
}

int PageDom::Navigate(const std::string& url, const std::string& referrer) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.Navigate(url, referrer); });
}

int PageDom::Reload(int ignoreCache) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.Reload(ignoreCache); });
}

int PageDom::IsLoaded() {
  const int loading = Guarded(0, [](PageAccessor& accessor) { return accessor.IsLoading(); });
  return 1 - (loading & 1);
}

int PageDom::GetFrameCount() {
  return Guarded(0, [](PageAccessor& accessor) { return accessor.GetChildFrameCount(); }) + 1;
}

void PageDom::FillContextId(PageAccessor& accessor, FrameRecord& frame) {
  frame.contextId = frame.id.empty() ? -1 : accessor.GetExecutionContextId(frame.id);
}

int PageDom::GetFrames(std::vector<FrameRecord>& frames) {
  frames.clear();
  const int count = GetFrameCount();
  if (count <= 0) return count;
  FrameRecord empty;
  empty.contextId = 0;
  frames.assign(count, empty);
  // The link was made by GetFrameCount; filling the records makes no new one.
  return CallBound(count, false, [&](PageAccessor& accessor) {
    accessor.GetMainFrame(frames[0]);
    FillContextId(accessor, frames[0]);
    for (int i = 1; i < count; ++i) {
      accessor.GetChildFrame(i - 1, frames[i]);
      FillContextId(accessor, frames[i]);
    }
    return count;
  });
}

FrameRecord PageDom::GetMainFrame() {
  FrameRecord unbound;
  unbound.contextId = 0;
  return Guarded(unbound, [&](PageAccessor& accessor) {
    FrameRecord frame;
    accessor.GetMainFrame(frame);
    FillContextId(accessor, frame);
    return frame;
  });
}

int PageDom::Evaluate(const std::string& expression, int contextId, EvalRecord& result) {
  result = EvalRecord{};
  if (expression.empty() || contextId == -1) return 0;
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.Evaluate(expression, contextId, result); });
}

std::string PageDom::GetResourceContent(const std::string& frameId, const std::string& url, int& base64Encoded) {
  return Guarded(std::string(),
                 [&](PageAccessor& accessor) { return accessor.GetResourceContent(frameId, url, base64Encoded); });
}

std::string PageDom::CaptureScreenshot(const std::string& format, int quality, int fromSurface) {
  return Guarded(std::string(),
                 [&](PageAccessor& accessor) { return accessor.CaptureScreenshot(format, quality, fromSurface); });
}

int PageDom::GetResourceList(std::vector<ResourceRecord>& resources) {
  resources.clear();
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.GetResourceList(resources); });
}

int PageDom::ClearIfAllowed(int (PageAccessor::*canClear)(), int (PageAccessor::*clear)()) {
  return Guarded(0, [&](PageAccessor& accessor) {
    const int allowed = (accessor.*canClear)();
    return allowed != 0 ? (accessor.*clear)() : allowed;
  });
}

int PageDom::ClearBrowserCache() {
  return ClearIfAllowed(&PageAccessor::CanClearBrowserCache, &PageAccessor::ClearBrowserCache);
}

int PageDom::ClearBrowserCookies() {
  return ClearIfAllowed(&PageAccessor::CanClearBrowserCookies, &PageAccessor::ClearBrowserCookies);
}

std::string PageDom::GetPageSource() {
  const FrameRecord frame = GetMainFrame();
  if (frame.id.empty()) return {};
  int base64Encoded = 0;
  return GetResourceContent(frame.id, frame.url, base64Encoded);
}

int PageDom::GetCookies(const std::string& url, std::vector<CookieRecord>& cookies) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.GetCookies(url, cookies); });
}

int PageDom::SetCookie(const std::string& url, const std::string& name, const std::string& value,
                       const std::string& domain, const std::string& path, int httpOnly) {
  return Guarded(0,
                 [&](PageAccessor& accessor) { return accessor.SetCookie(url, name, value, domain, path, httpOnly); });
}

int PageDom::DeleteCookie(const std::string& url, const std::string& name) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.DeleteCookie(url, name); });
}

int PageDom::SetUserAgentOverride(const std::string& userAgent) {
  return Guarded(0, [&](PageAccessor& accessor) { return accessor.SetUserAgentOverride(userAgent); });
}

}  // namespace Vorlane
