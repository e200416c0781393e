#pragma once
// Links for the command tests: one on the scripted peer, one on a page of the real browser,
// plus the pages that the browser loads from the peer.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "link/BrovLink.h"
#include "link/WireText.h"
#include "link/tests/LinkTestKit.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ScriptedPeer.h"

namespace CommandTests {

using Orvane::BrovLink;
using Orvane::Testing::Eventually;
using Orvane::Testing::HeadlessChromium;
using Orvane::Testing::ScriptedPeer;
using web::json::value;

inline std::string Utf8(const std::u16string& text) { return Orvane::ToWire(text); }
inline std::u16string Utf16(const std::string& text) { return Orvane::FromWire(text); }

// Disconnects and lets the receive thread (and any frame refresh) drop its reference first,
// so that our Release is the last one and no link outlives its test.
inline void EndLink(BrovLink* link) {
  link->Disconnect();
  EXPECT_TRUE(Eventually([link] { return link->IsUnique(); })) << "a reference to the link was never dropped";
  link->Release();
}

// A 1x1 PNG: the browser hands its bytes back in base64, unchanged.
inline const char* kPixelBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// Serves a main page with an image and a child frame (which has an image of its own) and a
// second page to navigate to.
inline void ServeTestPages(ScriptedPeer& peer) {
  const std::vector<unsigned char> pixel = utility::conversions::from_base64(kPixelBase64);
  const std::string png(pixel.begin(), pixel.end());
  peer.SetHttp("/main.html", 200,
               "<html><head><title>main</title></head><body><p>main page</p>"
               "<img src=\"/main_pixel.png\"><iframe name=\"child\" src=\"/child.html\"></iframe></body></html>",
               "text/html");
  peer.SetHttp("/child.html", 200,
               "<html><body><p>child page</p><img src=\"/child_pixel.png\">"
               "<script>var where = 'child';</script></body></html>",
               "text/html");
  peer.SetHttp("/second.html", 200, "<html><head><title>second</title></head><body></body></html>", "text/html");
  peer.SetHttp("/main_pixel.png", 200, png, "image/png");
  peer.SetHttp("/child_pixel.png", 200, png, "image/png");
}

// A connected link on the scripted peer; every command it sends can be read back.
struct PeerLink {
  ScriptedPeer peer;
  BrovLink* link = new BrovLink(Utf16(peer.PageUrl()).c_str());
  ~PeerLink() { EndLink(link); }

  // The last command with this method, null when none arrived.
  value Last(const std::string& method) const {
    value found;
    for (const value& command : peer.Received())
      if (command.has_string_field("method") && command.at("method").as_string() == method) found = command;
    return found;
  }
  value Params(const std::string& method) const {
    const value command = Last(method);
    return command.has_field("params") ? command.at("params") : value();
  }
  int LastId() const { return peer.Received().back().at("id").as_integer(); }
};

// Commands have no time-out of their own: past its limit the watchdog disconnects the link
// (again each second, in case it was still connecting), so every waiting command fails and
// a browser that stops answering fails the test instead of hanging it.
class Watchdog {
 public:
  Watchdog(BrovLink* link, std::chrono::seconds limit) : thread_([this, link, limit] { Watch(link, limit); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
    EXPECT_FALSE(fired_) << "the browser did not answer in time; the link was disconnected";
  }

 private:
  void Watch(BrovLink* link, std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (changed_.wait_for(lock, limit, [this] { return done_; })) return;
    fired_ = true;
    while (!changed_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) link->Disconnect();
  }

  // Guarded by mutex_: set by the test thread (done_) and the watchdog thread (fired_).
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

// A link on a page of the real browser, loaded from the test pages of its own peer.
struct BrowserPage {
  ScriptedPeer pages;
  std::string path;  // of the page first loaded
  HeadlessChromium::Target target;
  BrovLink* link = nullptr;
  std::unique_ptr<Watchdog> watchdog;

  explicit BrowserPage(const std::string& path = "/main.html") : path(path) {
    ServeTestPages(pages);
    target = HeadlessChromium::Shared().OpenPage(Url(path));
    link = new BrovLink(Utf16(target.webSocketDebuggerUrl).c_str());
    watchdog = std::make_unique<Watchdog>(link, std::chrono::seconds(120));
  }
  ~BrowserPage() {
    watchdog.reset();
    EndLink(link);
    try {
      HeadlessChromium::Shared().ClosePage(target.id);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
  }

  std::string Url(const std::string& path) const { return "http://" + pages.HostPort() + path; }

  // The newest execution context of a frame (a navigation appends a new one), 0 when none.
  int ContextOf(const std::u16string& frameId) const {
    int found = 0;
    for (int i = 0; i < link->ExecutionContextCount(); ++i)
      if (const chrome_struct_execution* context = link->ExecutionContext(i); context && context->frameId == frameId)
        found = context->contextId;
    return found;
  }
  int MainContext() const { return ContextOf(link->MainFrame()->id); }

  // Evaluates in a context with the other options off; 0 when the command failed.
  int Evaluate(const std::string& expression, int contextId, chrome_struct_eval_result& result, int returnByValue = 0,
               int awaitPromise = 0) {
    result = {};
    return link->Evaluate(Utf16(expression).c_str(), u"tests", 0, 0, contextId, returnByValue, 0, 0, awaitPromise,
                          &result);
  }
  // The text an expression gives in the main frame, "" when it failed or gave no text.
  std::string TextOf(const std::string& expression, int awaitPromise = 0) {
    chrome_struct_eval_result result;
    if (!Evaluate(expression, MainContext(), result, 0, awaitPromise)) return "";
    return Utf8(result.textValue);
  }
  bool WaitForText(const std::string& expression, const std::string& expected) {
    return Eventually([&] { return TextOf(expression) == expected; });
  }
  // Connected, the page loaded, the frames re-read after the load. The new tab may still show
  // its first blank document when the link connects, so the path is part of the check.
  bool ConnectLoaded() {
    return link->Connect() == 1 && WaitForText("location.pathname + ' ' + document.readyState", path + " complete") &&
           link->UpdateFrame() == 1;
  }
};

}  // namespace CommandTests
