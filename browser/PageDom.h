#pragma once
// The program's object for one browser tab: the tab's record as the tab list reported it, the
// page's frames with their execution contexts, evaluation in a frame, and element operations
// built from fixed scripts filled with a CSS selector and values.
//
// Pages of one tab list share that list's accessor (the bound accessor): every call that reaches
// the browser first links the shared accessor to this page's tab and then passes it to the
// command, so calling another page's methods re-points it. A page that was never bound answers
// with defaults and never touches the browser. Pages borrow their tab list's accessor and must
// not outlive the list.
// Threads: a call changes nothing in the page, but another page's call between this one's link
// and its command would run that command on the other tab, so the pages of one list are used by
// one thread at a time; Bind and assignment also need the page to themselves.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "browser/PageAccessor.h"
#include "browser/PageRecords.h"
#include "browser/PositionScripts.h"
#include "browser/TabRecord.h"

namespace Vorlane {

class PageDom {
 public:
  PageDom();
  ~PageDom();  // destroys the page's own accessor; the bound one is left alone
  // Shares the bound accessor and copies host and tab record; the copy has an own accessor of
  // its own, unlinked.
  PageDom(const PageDom& other);
  PageDom& operator=(const PageDom& other);

  // Binding and tab record.
  // Empties the tab record, borrows accessor and keeps host; the caller fills the record.
  TabRecord& Bind(PageAccessor& accessor, const std::string& host);
  std::string GetTitle() const { return tab_.title; }
  std::string GetDescription() const { return tab_.description; }
  std::string GetUrl() const { return tab_.url; }
  std::string GetId() const { return tab_.id; }
  std::string GetType() const { return tab_.type; }

  // Calls on the shared accessor, linked to this tab first.
  int Connect();  // 1 when the shared accessor is linked to this tab
  int Navigate(const std::string& url, const std::string& referrer);
  int Reload(int ignoreCache);
  int IsLoaded();       // 1 when the page is not loading (also when unbound)
  int GetFrameCount();  // child frames plus the main frame; 1 when unbound
  // The main frame first, then the child frames; each with the id of its execution context, or
  // -1 when the frame has no id. Gives the number of records.
  int GetFrames(std::vector<FrameRecord>& frames);
  FrameRecord GetMainFrame();  // all empty, context id 0, when unbound or the link fails
  // 1 when the evaluation was carried out; result is cleared first. Nothing is evaluated for an
  // empty expression or context id -1.
  int Evaluate(const std::string& expression, int contextId, EvalRecord& result);
  std::string GetResourceContent(const std::string& frameId, const std::string& url, int& base64Encoded);
  std::string CaptureScreenshot(const std::string& format, int quality, int fromSurface);
  int GetResourceList(std::vector<ResourceRecord>& resources);
  int ClearBrowserCache();      // only when the browser says it can
  std::string GetPageSource();  // the main frame's document
  int ClearBrowserCookies();    // only when the browser says it can
  int GetCookies(const std::string& url, std::vector<CookieRecord>& cookies);
  int SetCookie(const std::string& url, const std::string& name, const std::string& value, const std::string& domain,
                const std::string& path, int httpOnly);
  int DeleteCookie(const std::string& url, const std::string& name);
  int SetUserAgentOverride(const std::string& userAgent);

  // Element operations in the frame of contextId on the first element that selector matches.
  // With context id -1 or an empty selector nothing is evaluated: "" or 0. When the script
  // throws in the page (no such element) flags are still 1 and texts and numbers are what the
  // library reports for the exception.
  std::string GetValue(int contextId, std::string_view selector);
  int SetValue(int contextId, std::string_view selector, std::string_view value);
  std::string GetInnerText(int contextId, std::string_view selector);
  int SetInnerText(int contextId, std::string_view selector, std::string_view text);
  std::string GetInnerHtml(int contextId, std::string_view selector);
  int SetInnerHtml(int contextId, std::string_view selector, std::string_view html);
  std::string GetAttribute(int contextId, std::string_view selector, std::string_view name);
  int SetAttribute(int contextId, std::string_view selector, std::string_view name, std::string_view value);
  // member is code, run on the element: "scrollIntoView()", "dataset.step='two'".
  int InvokeMember(int contextId, std::string_view selector, std::string_view member);
  int Blur(int contextId, std::string_view selector);
  int Focus(int contextId, std::string_view selector);
  int Click(int contextId, std::string_view selector);
  int SetChecked(int contextId, std::string_view selector, int checked);
  int GetLength(int contextId, std::string_view selector);
  int GetSelectedIndex(int contextId, std::string_view selector);
  int SetSelectedIndex(int contextId, std::string_view selector, int index);
  std::string GetOptionText(int contextId, std::string_view selector, int index);
  std::string GetAction(int contextId, std::string_view selector);
  std::string SetAction(int contextId, std::string_view selector, std::string_view action);  // the assigned text
  int Reset(int contextId, std::string_view selector);
  int Submit(int contextId, std::string_view selector);
  int GetRowCount(int contextId, std::string_view selector);
  int GetCellCount(int contextId, std::string_view selector, int row);
  std::string GetCellText(int contextId, std::string_view selector, int row, int cell);
  std::string GetCellHtml(int contextId, std::string_view selector, int row, int cell);
  // The window of contextId's frame; nothing is evaluated with context id -1.
  int ScrollBy(int contextId, int x, int y);
  int ScrollTo(int contextId, int x, int y);

  // Further calls on the shared accessor, linked to this tab first.
  int SetDeviceMetricsOverride(int width, int height, double deviceScaleFactor, int mobile, double scale,
                               int screenWidth, int screenHeight, int positionX, int positionY, int fitWindow,
                               const std::string& orientationType, int orientationAngle);
  int SetGeolocationOverride(double latitude, double longitude, double accuracy);
  int SetTouchEmulationEnabled(int enabled, const std::string& configuration);
  int SetCpuThrottlingRate(double rate);
  int DispatchKeyEvent(const std::string& type, int modifiers, int windowsVirtualKeyCode, int isKeypad,
                       int isSystemKey);
  int DispatchKeyText(const std::string& type, int modifiers, const std::string& text, int isKeypad, int isSystemKey);
  int DispatchMouseEvent(const std::string& type, int x, int y, int modifiers, const std::string& button,
                         int clickCount, int deltaX, int deltaY);
  int DispatchTouchEvent(const std::string& type, const std::vector<TouchPoint>& points, int modifiers);
  int DispatchMouseDeltaEvent(const std::string& type, int x, int y, const std::string& button, double deltaX,
                              double deltaY, int modifiers, int clickCount);
  int SynthesizePinchGesture(double x, double y, double scaleFactor, int relativeSpeed,
                             const std::string& gestureSourceType);
  int SynthesizeScrollGesture(double x, double y, double xDistance, double yDistance, double xOverscroll,
                              double yOverscroll, int preventFling, int speed, const std::string& gestureSourceType,
                              int repeatCount, int repeatDelayMs);
  int SynthesizeTapGesture(double x, double y, int duration, int tapCount, const std::string& gestureSourceType);

  // Positions and device presets.
  // The element's top left corner in the document (viewport position plus scroll offsets) and
  // in the viewport; -1, -1 when it could not be read.
  PagePosition GetElementPagePosition(int contextId, std::string_view selector);
  PagePosition GetElementViewPosition(int contextId, std::string_view selector);
  int GetScrollPosition(int contextId);  // vertical, in whole pixels; 0 when it could not be read
  // Sizes and user agent of the named preset (exact name, case counts); an unknown name sends
  // nothing.
  void EmulateDevice(std::string_view deviceName, const std::string& orientationType, int orientationAngle);

 private:
  // Runs call(accessor) on the bound accessor, linked to this tab first when link is set;
  // fallback when the page is unbound or the link fails.
  template <class Result, class Call>
  Result CallBound(Result fallback, bool link, Call call) {
    if (bound_ == nullptr) return fallback;
    if (link && bound_->LinkStart(tab_.webSocketDebuggerUrl) == 0) return fallback;
    return call(*bound_);
  }
  template <class Result, class Call>
  Result Guarded(Result fallback, Call call) {
    return CallBound(fallback, true, call);
  }
  void FillContextId(PageAccessor& accessor, FrameRecord& frame);
  int ClearIfAllowed(int (PageAccessor::*canClear)(), int (PageAccessor::*clear)());

  // The element operations' one road into the page: nothing runs without a context or a
  // selector; otherwise script(selector, values...) is evaluated and its result read.
  template <class... Values>
  using ElementScript = std::string (*)(std::string_view, Values...);
  template <class... Values>
  std::string ElementText(int contextId, std::string_view selector, ElementScript<Values...> script,
                          std::type_identity_t<Values>... values);
  template <class... Values>
  int ElementNumber(int contextId, std::string_view selector, ElementScript<Values...> script,
                    std::type_identity_t<Values>... values);
  template <class... Values>
  int ElementFlag(int contextId, std::string_view selector, ElementScript<Values...> script,
                  std::type_identity_t<Values>... values);
  static bool CanRunOn(int contextId, std::string_view selector);
  std::string EvaluatedText(const std::string& expression, int contextId);
  int EvaluatedNumber(const std::string& expression, int contextId);
  int EvaluatedFlag(const std::string& expression, int contextId);
  PagePosition EvaluatedPosition(const std::string& script, int contextId);

  // Made and destroyed with the page; every call goes to the bound accessor, never to this one.
  std::unique_ptr<PageAccessor> ownAccessor_;
  PageAccessor* bound_ = nullptr;  // the tab list's, borrowed; null until Bind
  std::string host_;
  TabRecord tab_;
};

}  // namespace Vorlane
