#pragma once
// One page link: a WebSocket session with one DevTools page target.
//
// Made on the heap with one reference, destroyed by the Release that gives back the last one; while the
// session is open its session thread holds a reference of its own.
// Threads: commands may be called and waited on from any thread, several at once; a command's reply is
// completed, and events are handled, on the network thread that cpprestsdk's WebSocket client runs for
// the link, which itself never waits for a reply. Commands fail as 0; nothing throws out of a public
// member. The steps a command takes (send, wait, read the page state from events) are private; the
// link's tests reach them through BrovLinkProbe (link/tests/).
#include <cpprest/json.h>
#include <cpprest/ws_client.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/BrovAutoSink.h"
#include "link/BrovRefCount.h"
#include "link/CommandExchange.h"
#include "link/RecordArchive.h"
#include "link/Records.h"

namespace Orvane {

class BrovLink final : public BrovAutoSink {
 public:
  explicit BrovLink(const char16_t* webSocketUrl);
  BrovLink(const BrovLink&) = delete;
  BrovLink& operator=(const BrovLink&) = delete;

  void AddRef() override;
  bool Release() override;
  bool IsUnique() override;

  // Session. Only the opening has a time limit: past it Connect gives 0, as for a failed connection,
  // since the caller holds no handle yet that it could close.
  static constexpr std::chrono::milliseconds kOpeningLimit{30000};
  int Connect(std::chrono::milliseconds openingLimit = kOpeningLimit);
  // Fails every waiting command at once, then closes the session, waiting for the close at most
  // kCloseLimit. Past it Disconnect returns with the close still going on: a peer that never answers
  // the close handshake is dropped by the client after its own 5 s; a close that cannot end at all (the
  // client's network thread stuck, its task pool gone at process exit) keeps the session thread and its
  // reference of the link.
  static constexpr std::chrono::milliseconds kCloseLimit{3000};
  void Disconnect();
  int IsConnected() const { return connected.load(); }

  // Readers of the page state. Records handed out stay readable as the archives below keep them.
  chrome_struct_frame* MainFrame();
  int ChildFrameCount();
  chrome_struct_frame* ChildFrame(int index);
  int ExecutionContextCount();
  chrome_struct_execution* ExecutionContext(int index);
  int IsLoading() const { return loading.load(); }

  // Runtime and page commands.
  int Evaluate(const char16_t* expression, const char16_t* objectGroup, int includeCommandLineAPI, int silent,
               int contextId, int returnByValue, int generatePreview, int userGesture, int awaitPromise,
               chrome_struct_eval_result* result);
  int ReleaseObjectGroup(const char16_t* objectGroup);
  int Navigate(const char16_t* url, const char16_t* referrer);
  int Reload(int ignoreCache, const char16_t* scriptToEvaluateOnLoad);
  int GetResourceContent(const char16_t* frameId, const char16_t* url, std::u16string& content, int& base64Encoded);
  int UpdateFrame();
  int SetDocumentContent(const char16_t* frameId, const char16_t* html);
  int CaptureScreenshot(const char16_t* format, int quality, int fromSurface, std::u16string& data);

  // Emulation commands.
  int SetDeviceMetricsOverride(int width, int height, double deviceScaleFactor, int mobile, double scale,
                               int screenWidth, int screenHeight, int positionX, int positionY, int fitWindow,
                               const char16_t* orientationType, int orientationAngle);
  int ClearDeviceMetricsOverride();
  int ForceViewport(double x, double y, double scale);
  int ResetViewport();
  int ResetPageScaleFactor();
  int SetPageScaleFactor(double pageScaleFactor);
  int SetVisibleSize(int width, int height);
  int SetGeolocationOverride(double latitude, double longitude, double accuracy);
  int ClearGeolocationOverride();
  int SetTouchEmulationEnabled(int enabled, const char16_t* configuration);
  int SetEmulatedMedia(const char16_t* media);
  int SetCpuThrottlingRate(double rate);
  int CanEmulate();

  // Network commands, cookies and resources.
  int SetUserAgentOverride(const char16_t* userAgent);
  int SetBlockedUrls(const std::vector<std::u16string>& urls);
  int CanClearBrowserCache();
  int ClearBrowserCache();
  int CanClearBrowserCookies();
  int ClearBrowserCookies();
  int GetCookies(const char16_t* url, chrome_struct_cookies& list);
  int GetAllCookies(chrome_struct_cookies& list);
  int DeleteCookie(const char16_t* cookieName, const char16_t* url);
  int SetCookie(const char16_t* url, const char16_t* name, const char16_t* value, const char16_t* domain,
                const char16_t* path, int secure, int httpOnly);
  int GetResourceList(chrome_struct_resource_list& list);

  // Input commands.
  int DispatchKeyEvent(const char16_t* type, int modifiers, const char16_t* text, const char16_t* unmodifiedText,
                       const char16_t* keyIdentifier, const char16_t* code, const char16_t* key,
                       int windowsVirtualKeyCode, int nativeVirtualKeyCode, int autoRepeat, int isKeypad,
                       int isSystemKey);
  int DispatchMouseEvent(const char16_t* type, int x, int y, int modifiers, const char16_t* button, int clickCount,
                         int deltaX, int deltaY);
  int DispatchTouchEvent(const char16_t* type, const chrome_touch_points* touchPoints, int modifiers);
  int EmulateTouchFromMouseEvent(const char16_t* type, int x, int y, const char16_t* button, double deltaX,
                                 double deltaY, int modifiers, int clickCount);
  int SynthesizePinchGesture(double x, double y, double scaleFactor, int relativeSpeed,
                             const char16_t* gestureSourceType);
  int SynthesizeScrollGesture(double x, double y, double xDistance, double yDistance, double xOverscroll,
                              double yOverscroll, int preventFling, int speed, const char16_t* gestureSourceType,
                              int repeatCount, int repeatDelayMs);
  int SynthesizeTapGesture(double x, double y, int duration, int tapCount, const char16_t* gestureSourceType);

 private:
  friend class BrovLinkProbe;  // the link's tests: the steps below, the request counter, the archives
  ~BrovLink();

  // Session steps.
  int InitializeSession(std::chrono::milliseconds openingLimit = kOpeningLimit);
  // The session thread's body: it holds the session's reference until the network side reports the
  // end (the peer closed, the connection broke, or a message could not be taken), then disconnects.
  static void ReceiveLoop(BrovLink* link);

  // The command exchange (CommandExchange), without a time-out. SendCommand waits for the reply and
  // throws on any failure; PostCommand sends and returns a task for the reply (a failed task when the
  // send fails), completed on the network thread.
  web::json::value SendCommand(const char16_t* method, const web::json::value* params);
  pplx::task<web::json::value> PostCommand(const char16_t* method, const web::json::value* params);
  pplx::task<web::json::value> EnablePageAsync();
  pplx::task<web::json::value> EnableRuntimeAsync();
  pplx::task<web::json::value> GetResourceTreeAsync();
  int EnableNetwork();

  // A synchronous command as every command member runs it: refused when not connected,
  // the reply handed to read (which returns the result), every failure reported as 0.
  template <class Read>
  int RunCommand(const char16_t* method, const web::json::value* params, Read&& read) {
    if (!IsConnected()) return 0;
    try {
      const web::json::value reply = SendCommand(method, params);
      return read(reply);
    } catch (const std::exception&) {
      return 0;
    }
  }
  // A command that reads nothing: any reply with its id counts as success.
  int RunCommand(const char16_t* method, const web::json::value* params);

  // Page state from events and the frame tree; both throw on a message they cannot read.
  void DispatchEvent(const web::json::value& message);
  void ParseFrameTree(const web::json::value& reply);

  // Further steps of the session and the page state.
  void OnMessage(const web::websockets::client::websocket_incoming_message& incoming);
  void EndSession();
  void WaitForSessionEnd();
  int RunOpeningCommand(const char16_t* method, const web::json::value* params,
                        const PendingCommand::Deadline& deadline);
  void RefreshFramesAfterLoad();
  void ParseChildFrames(const web::json::value& node);
  void ParseFrame(const web::json::value& frame);
  chrome_struct_frame* KeepFrame(chrome_struct_frame frame);

  BrovRefCount refCount;
  std::atomic<int32_t> nextRequestId{0};  // the last id given out; the exchange takes ids from it
  CommandExchange exchange{nextRequestId};
  const CommandExchange::Transport transport{[this](auto& message) { return client.send(message); }};
  std::mutex sessionMutex;
  std::condition_variable sessionEndChanged;
  bool sessionEnded = false;  // guarded by sessionMutex: the network side saw the session end
  // Messages arrive through a handler on the client's network thread, not through receive calls. Declared
  // after what its handlers touch, so it goes first: its destructor waits for the last close handler.
  web::websockets::client::websocket_callback_client client;
  std::atomic<int32_t> connected{0};
  // The page state below is written by the client's network thread, the task pool's refresh after a
  // load event and callers' frame updates; stateMutex guards it. The lists hold pointers into
  // the archives. A record a list drops stays readable until more than 1,000 records of its
  // kind have been dropped after it (or the link is destroyed), so a pointer a caller took
  // just before a change is still whole while it reads it, and memory stays bounded.
  std::vector<chrome_struct_execution*> executionContexts;
  std::vector<chrome_struct_frame*> childFrames;
  chrome_struct_frame* mainFrame;
  std::atomic<int32_t> loading{0};
  std::u16string webSocketUrl;

  std::mutex stateMutex;
  RecordArchive<chrome_struct_frame> frameArchive;        // guarded by stateMutex
  RecordArchive<chrome_struct_execution> contextArchive;  // guarded by stateMutex
  std::atomic<bool> disconnecting{false};                 // Disconnect's steps run once per connect
};

}  // namespace Orvane
