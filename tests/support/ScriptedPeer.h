#pragma once
// A DevTools peer on 127.0.0.1 that answers as a test scripts it: plain HTTP (the /json
// endpoints, or pages for a real browser) and WebSocket page sessions on one port.
//
//   Orvane::Testing::ScriptedPeer peer;
//   peer.SetHttp("/json/list", 200, "[]");
//   peer.AnswerError("Page.navigate");              // other commands get {"id":..,"result":{}}
//   ... connect a link to peer.PageUrl() ...
//   ASSERT_TRUE(peer.WaitForMethod("Page.navigate"));
//   peer.PushEvent(web::json::value::parse(R"({"method":"Page.loadEventFired","params":{}})"));
//
// The server runs on a thread of its own; every method may be called from the test thread.
// Scripting a method again replaces its earlier script. The destructor closes every session
// and stops the server, so a client's pending commands fail. Waits are bounded and return
// false on time-out.
#include <cpprest/json.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/PeerEvents.h"

namespace Orvane::Testing {

class ScriptedPeer : private PeerEvents {
 public:
  struct HttpHit {
    std::string method, target;  // target: path and query as sent, "/json/new?http://x/"
  };
  using RawReply = std::function<std::string(const web::json::value& command)>;
  static constexpr std::chrono::milliseconds kWait{10000};

  ScriptedPeer();
  ~ScriptedPeer();  // bounded: sessions that do not finish closing are dropped
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  int Port() const;
  std::string HostPort() const;                         // "127.0.0.1:<port>"
  std::string PageUrl(std::string id = "page1") const;  // "ws://127.0.0.1:<port>/devtools/page/<id>"

  // Plain HTTP; a target nobody set is answered 404.
  void SetHttp(std::string target, int status, std::string body, std::string contentType = "application/json");
  std::vector<HttpHit> HttpHits() const;
  bool WaitForHttp(std::string target, std::chrono::milliseconds limit = kWait);  // requested at any time

  // Commands. Unscripted ones get an empty result, "Page.getResourceTree" a one-frame tree.
  void Answer(std::string method, web::json::value result);
  void AnswerError(std::string method, int code = -32000, std::string message = "scripted error");
  void AnswerRaw(std::string method, RawReply reply);  // the exact text frame sent back
  void Hold(std::string method);                       // never answered

  // To every open session.
  void PushEvent(web::json::value event);
  void PushText(std::string raw);
  void PushBinary(std::string bytes);
  void CloseSessions();
  // Every open session reads one more frame and then none, so the close handshake a client starts
  // after that frame is never answered.
  void RefuseClose();

  std::vector<web::json::value> Received() const;  // the text frames that parsed as JSON
  std::vector<std::string> ReceivedText() const;   // every text frame
  bool WaitForCommands(size_t count, std::chrono::milliseconds limit = kWait);
  bool WaitForMethod(std::string method, std::chrono::milliseconds limit = kWait);  // received at any time
  int OpenSessions() const;
  bool WaitForSessions(int count, std::chrono::milliseconds limit = kWait);  // at least count open
  bool WaitForSessionsClosed(std::chrono::milliseconds limit = kWait);

 private:
  // The frame to send back for a command, or none to leave it unanswered.
  using Responder = std::function<std::optional<std::string>(const web::json::value& command)>;
  struct Network;

  HttpAnswer AnswerHttp(const std::string& method, const std::string& target) override;
  void SessionOpened(PeerSession& session) override;
  void TextReceived(PeerSession& session, const std::string& text) override;
  void SessionClosed(PeerSession& session) override;

  void Script(std::string method, Responder responder);
  Responder ResponderFor(const std::string& method) const;
  void ForEachSession(std::function<void(PeerSession&)> action);  // later, on the server thread
  bool WaitUntil(std::chrono::milliseconds limit, const std::function<bool()>& done);

  // Guarded by mutex_: written by the server thread (records) and the test thread (scripts).
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, HttpAnswer> http_;
  std::vector<HttpHit> hits_;
  std::map<std::string, Responder> replies_;
  std::vector<web::json::value> received_;
  std::vector<std::string> receivedText_;
  std::set<PeerSession*> sessions_;  // open sessions, dereferenced on the server thread only

  int port_ = 0;                      // set before the server thread starts, read-only after
  std::unique_ptr<Network> network_;  // the server thread and what it owns; stopped first
};

}  // namespace Orvane::Testing
