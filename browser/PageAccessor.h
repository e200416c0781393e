#pragma once
// The program's handle on one page: at most one page link of the library at a time, opened
// for a page's WebSocket debugger address, and each page command of the library as a method
// that takes and gives the program's own texts, integers and records (texts in the process
// locale's charset). Every text result is copied out of the library's buffers before the
// method returns.
//
// One lock per accessor serialises the library calls of the locking methods: each holds it
// from before its first library call to after its last, never across two methods. LinkStart
// and Close take no lock for the link's start and close, so a close can end a command that
// another thread is waiting on; a closed link's reference goes back to the library under the
// lock, once no other method can still be using it, which is also why IsLinked locks.
// Without a link every method returns at once without a library call: 0, "", -1 or the
// caller's record left as it was (GetMainFrame and GetChildFrame give 1 and an empty record).
//
// RefuseLinks closes the link from any thread and keeps the accessor unlinked until AllowLinks:
// a command that another thread waits on fails at once, as on a lost browser, and so does every
// later call, also one that would link again. A link whose opening was under way when links
// were refused is closed as soon as the opening returns.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "browser/DllRows.h"
#include "browser/PageRecords.h"
#include "platform/Lock.h"

namespace Vorlane {

class DllCommandTable;

class PageAccessor {
 public:
  // Calls go through table, the program's one table unless a test brings its own.
  explicit PageAccessor(DllCommandTable& table);
  PageAccessor();
  ~PageAccessor();  // closes an open link
  // Two objects would share one lock and one link.
  PageAccessor(const PageAccessor&) = delete;
  PageAccessor& operator=(const PageAccessor&) = delete;

  // Link, page and frames.
  // Links to webSocketUrl: 1 at once when already linked to that address (byte for byte);
  // otherwise an open link is closed first. A failed link leaves the accessor unlinked.
  int LinkStart(const std::string& webSocketUrl);
  int IsLinked();
  int Navigate(const std::string& url, const std::string& referrer);
  int Reload(int ignoreCache);
  std::string GetResourceContent(const std::string& frameId, const std::string& url, int& base64Encoded);
  // Replaces resources with the page's list and gives its size; a failed or empty list leaves
  // resources as they were.
  int GetResourceList(std::vector<ResourceRecord>& resources);
  int IsLoading();
  std::string CaptureScreenshot(const std::string& format, int quality, int fromSurface);  // base64
  void Close();
  void RefuseLinks();  // any thread; returns once a command it ended has left the lock
  void AllowLinks();   // any thread
  int UpdateFrame();
  int GetChildFrameCount();
  // Both empty the record (contextId -1), fill it from the frame when there is one and give 1;
  // an empty id tells that there was none. index is checked: outside the child frames the
  // record stays empty.
  int GetMainFrame(FrameRecord& frame);
  int GetChildFrame(int index, FrameRecord& frame);
  // The first execution context of the frame in the library's list, or -1.
  int GetExecutionContextId(const std::string& frameId);
  // Evaluates in context contextId (by value, silently, command-line API on) under a fresh
  // object group that is released again whether or not the evaluation succeeded. On success the
  // record gets the result's fields; otherwise it stays as it was.
  int Evaluate(const std::string& expression, int contextId, EvalRecord& result);

  // Cache and cookies.
  int CanClearBrowserCache();
  int ClearBrowserCache();
  int CanClearBrowserCookies();
  int ClearBrowserCookies();
  // The cookies for url, or every cookie of the browser when url is empty; replaces cookies
  // and gives their number. A failed or empty list leaves cookies as they were.
  int GetCookies(const std::string& url, std::vector<CookieRecord>& cookies);
  int SetCookie(const std::string& url, const std::string& name, const std::string& value, const std::string& domain,
                const std::string& path, int httpOnly);  // never secure
  int DeleteCookie(const std::string& url, const std::string& name);

  // Overrides.
  int SetUserAgentOverride(const std::string& userAgent);
  int SetDeviceMetricsOverride(int width, int height, double deviceScaleFactor, int mobile, double scale,
                               int screenWidth, int screenHeight, int positionX, int positionY, int fitWindow,
                               const std::string& orientationType, int orientationAngle);
  int SetGeolocationOverride(double latitude, double longitude, double accuracy);
  int SetTouchEmulationEnabled(int enabled, const std::string& configuration);
  int SetCpuThrottlingRate(double rate);

  // Input and gestures.
  // A key event by its virtual key code, with empty texts.
  int DispatchKeyEvent(const std::string& type, int modifiers, int windowsVirtualKeyCode, int isKeypad,
                       int isSystemKey);
  // A key event that carries text, with virtual key code 0.
  int DispatchKeyText(const std::string& type, int modifiers, const std::string& text, int isKeypad, int isSystemKey);
  int DispatchMouseEvent(const std::string& type, int x, int y, int modifiers, const std::string& button,
                         int clickCount, int deltaX, int deltaY);
  // An empty points list dispatches an event without touch points.
  int DispatchTouchEvent(const std::string& type, const std::vector<TouchPoint>& points, int modifiers);
  // A mouse event whose wheel deltas are real numbers; they reach the page truncated to integers.
  int DispatchMouseDeltaEvent(const std::string& type, int x, int y, const std::string& button, double deltaX,
                              double deltaY, int modifiers, int clickCount);
  int SynthesizePinchGesture(double x, double y, double scaleFactor, int relativeSpeed,
                             const std::string& gestureSourceType);
  int SynthesizeScrollGesture(double x, double y, double xDistance, double yDistance, double xOverscroll,
                              double yOverscroll, int preventFling, int speed, const std::string& gestureSourceType,
                              int repeatCount, int repeatDelayMs);
  int SynthesizeTapGesture(double x, double y, int duration, int tapCount, const std::string& gestureSourceType);

 private:
  // Calls one library row with the link, under the lock; noLink when there is no link.
  template <int Row, class Result, class... Args>
  Result LinkedCall(Result noLink, Args... args);
  void CloseLink(Dll::Link* link);  // closes it and gives its reference back
  void FillFrame(Dll::Frame* frame, FrameRecord& record);

  DllCommandTable& table_;
  Platform::LockHandle* lock_;
  // Written by LinkStart and Close, read by every method.
  std::atomic<Dll::Link*> link_{nullptr};
  // Never held across a library call, so a close from another thread never waits for an opening.
  std::mutex linkMutex_;
  std::string url_;       // guarded by linkMutex_; the address of the open link
  bool refused_ = false;  // guarded by linkMutex_
};

}  // namespace Vorlane
