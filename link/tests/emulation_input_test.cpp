// Emulation and input commands against a real headless Chromium: one visible effect each,
// read back from the page; and every command refused once the link is closed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "link/tests/LinkTestKit.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ScriptedPeer.h"

using namespace Orvane;
using namespace Orvane::Testing;
using web::json::value;

namespace {

// The test page records what reaches its handlers.
constexpr char kPage[] = R"(<!doctype html><html><head><title>input</title></head>
<body style="margin:0;height:2000px">
<input id="field" style="position:absolute;left:200px;top:10px">
<script>
  window.clicks = [];
  window.touches = [];
  document.addEventListener('click', e => clicks.push(e.clientX + ',' + e.clientY));
  document.addEventListener('touchstart', e => {
    for (const t of e.touches) touches.push(t.clientX + ',' + t.clientY);
  });
</script></body></html>)";

// One page of the real browser, served by the peer's plain HTTP, with a link connected to it.
class BrowserPage {
 public:
  BrowserPage() {
    site_.SetHttp("/page.html", 200, kPage, "text/html");
    target_ = HeadlessChromium::Shared().OpenPage("http://" + site_.HostPort() + "/page.html");
    link_ = NewLink(target_.webSocketDebuggerUrl);
    connected_ = link_->Connect();
  }
  ~BrowserPage() {
    link_->Disconnect();
    link_->Release();
    HeadlessChromium::Shared().ClosePage(target_.id);
  }

  BrovLink& Link() { return *link_; }
  // A new tab holds about:blank, complete and with a context, until the page's own document
  // commits, which on a loaded machine takes a while: the page's input is awaited too.
  bool Ready() {
    return connected_ && Eventually([&] {
             return MainContext() != 0 &&
                    Text(u"document.readyState + !!document.getElementById('field')") == "completetrue";
           });
  }

  // The expression's value as a text, awaited when it is a promise; "<failed>" when the
  // evaluation itself failed.
  std::string Text(const std::u16string& expression) {
    chrome_struct_eval_result result;
    const std::u16string wrapped = u"Promise.resolve(" + expression + u").then(String)";
    if (!link_->Evaluate(wrapped.c_str(), u"test", 0, 0, MainContext(), 1, 0, 1, 1, &result)) return "<failed>";
    return ToWire(result.textValue);
  }

  // The reply of a command that the link has no member for.
  value Command(const char16_t* method, const value* params) {
    value reply;
    Send(*link_, method, params, &reply);
    return reply;
  }

 private:
  int MainContext() {
    const std::u16string mainId = link_->MainFrame()->id;
    for (int i = 0; i < link_->ExecutionContextCount(); ++i) {
      const chrome_struct_execution* context = link_->ExecutionContext(i);
      if (context && context->frameId == mainId) return context->contextId;
    }
    return 0;
  }

  ScriptedPeer site_;
  HeadlessChromium::Target target_;
  BrovLink* link_ = nullptr;
  int connected_ = 0;
};

chrome_touch_points OnePoint(double x, double y) {
  chrome_touch_points points;
  points.points.push_back({x, y, 1, 1, 0, 1, 0});
  return points;
}

}  // namespace

TEST(EmulationInBrowser, DeviceMetricsChangeTheViewportUntilCleared) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  const std::string before = page.Text(u"window.innerWidth");
  ASSERT_EQ(page.Link().SetDeviceMetricsOverride(500, 400, 2, 0, 1, 500, 400, 0, 0, 1, u"portraitPrimary", 0), 1);
  EXPECT_EQ(page.Text(u"window.innerWidth + 'x' + window.innerHeight"), "500x400");
  EXPECT_EQ(page.Text(u"window.devicePixelRatio"), "2");
  ASSERT_EQ(page.Link().ClearDeviceMetricsOverride(), 1);
  // The page learns of the restored size with a resize that may come after the reply.
  EXPECT_TRUE(Eventually([&] { return page.Text(u"window.innerWidth") == before; })) << before;
}

TEST(EmulationInBrowser, GeolocationOverrideReachesThePage) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  value grant = value::object();
  grant["permissions"] = value::array({value::string("geolocation")});
  page.Command(u"Browser.grantPermissions", &grant);
  ASSERT_EQ(page.Link().SetGeolocationOverride(-33.5, 151.25, 10), 1);
  EXPECT_EQ(page.Text(u"new Promise(r => navigator.geolocation.getCurrentPosition("
                      u"p => r(p.coords.latitude + ',' + p.coords.longitude), e => r('error ' + e.code)))"),
            "-33.5,151.25");
  EXPECT_EQ(page.Link().ClearGeolocationOverride(), 1);
}

TEST(EmulationInBrowser, EmulatedMediaChangesMatchMedia) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  ASSERT_EQ(page.Link().SetEmulatedMedia(u"print"), 1);
  EXPECT_EQ(page.Text(u"matchMedia('print').matches"), "true");
  ASSERT_EQ(page.Link().SetEmulatedMedia(u""), 1);
  EXPECT_EQ(page.Text(u"matchMedia('print').matches"), "false");
}

TEST(EmulationInBrowser, CanEmulateGivesTheBrowsersAnswer) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  const value reply = page.Command(u"Emulation.canEmulate", nullptr);
  const bool answered = reply.has_field("result") && reply.at("result").has_field("result") &&
                        reply.at("result").at("result").is_boolean();
  EXPECT_EQ(page.Link().CanEmulate(), answered && reply.at("result").at("result").as_bool() ? 1 : 0)
      << reply.serialize();
}

TEST(InputInBrowser, MouseClickReachesTheClickHandler) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  ASSERT_EQ(page.Link().DispatchMouseEvent(u"mousePressed", 20, 30, 0, u"left", 1, 0, 0), 1);
  ASSERT_EQ(page.Link().DispatchMouseEvent(u"mouseReleased", 20, 30, 0, u"left", 1, 0, 0), 1);
  EXPECT_EQ(page.Text(u"clicks.join(';')"), "20,30");
}

TEST(InputInBrowser, KeyEventsTypeIntoTheFocusedInput) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  page.Text(u"document.getElementById('field').focus()");
  for (const char16_t* type : {u"keyDown", u"keyUp"}) {
    ASSERT_EQ(page.Link().DispatchKeyEvent(type, 0, u"x", u"x", u"", u"KeyX", u"x", 88, 88, 0, 0, 0), 1);
  }
  EXPECT_EQ(page.Text(u"document.getElementById('field').value"), "x");
}

TEST(InputInBrowser, TouchEventReachesTheTouchHandler) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  const chrome_touch_points start = OnePoint(40, 50);
  ASSERT_EQ(page.Link().DispatchTouchEvent(u"touchStart", &start, 0), 1);
  ASSERT_EQ(page.Link().DispatchTouchEvent(u"touchEnd", nullptr, 0), 1);
  EXPECT_EQ(page.Text(u"touches.join(';')"), "40,50");
}

TEST(CommandsOnAClosedLink, EveryEmulationAndInputCommandIsRefusedUnsent) {
  ScriptedPeer peer;
  BrovLink* link = NewLink(peer.PageUrl());
  ASSERT_EQ(link->Connect(), 1);
  link->Disconnect();
  const size_t sent = peer.Received().size();
  const chrome_touch_points points = OnePoint(1, 2);
  const std::vector<std::pair<const char*, std::function<int(BrovLink&)>>> commands = {
      {"SetDeviceMetricsOverride",
       [](BrovLink& l) { return l.SetDeviceMetricsOverride(1, 1, 1, 0, 1, 1, 1, 0, 0, 1, u"", 0); }},
      {"ClearDeviceMetricsOverride", [](BrovLink& l) { return l.ClearDeviceMetricsOverride(); }},
      {"ForceViewport", [](BrovLink& l) { return l.ForceViewport(1, 2, 1); }},
      {"ResetViewport", [](BrovLink& l) { return l.ResetViewport(); }},
      {"ResetPageScaleFactor", [](BrovLink& l) { return l.ResetPageScaleFactor(); }},
      {"SetPageScaleFactor", [](BrovLink& l) { return l.SetPageScaleFactor(2); }},
      {"SetVisibleSize", [](BrovLink& l) { return l.SetVisibleSize(10, 10); }},
      {"SetGeolocationOverride", [](BrovLink& l) { return l.SetGeolocationOverride(1, 2, 3); }},
      {"ClearGeolocationOverride", [](BrovLink& l) { return l.ClearGeolocationOverride(); }},
      {"SetTouchEmulationEnabled", [](BrovLink& l) { return l.SetTouchEmulationEnabled(1, u"mobile"); }},
      {"SetEmulatedMedia", [](BrovLink& l) { return l.SetEmulatedMedia(u"print"); }},
      {"SetCpuThrottlingRate", [](BrovLink& l) { return l.SetCpuThrottlingRate(4); }},
      {"CanEmulate", [](BrovLink& l) { return l.CanEmulate(); }},
      {"DispatchKeyEvent",
       [](BrovLink& l) { return l.DispatchKeyEvent(u"keyDown", 0, u"a", u"a", u"", u"KeyA", u"a", 65, 65, 0, 0, 0); }},
      {"DispatchMouseEvent", [](BrovLink& l) { return l.DispatchMouseEvent(u"mouseMoved", 1, 1, 0, u"", 0, 0, 0); }},
      {"DispatchTouchEvent", [&](BrovLink& l) { return l.DispatchTouchEvent(u"touchStart", &points, 0); }},
      {"EmulateTouchFromMouseEvent",
       [](BrovLink& l) { return l.EmulateTouchFromMouseEvent(u"mousePressed", 1, 1, u"left", 0, 0, 0, 1); }},
      {"SynthesizePinchGesture", [](BrovLink& l) { return l.SynthesizePinchGesture(1, 1, 2, 800, u""); }},
      {"SynthesizeScrollGesture",
       [](BrovLink& l) { return l.SynthesizeScrollGesture(1, 1, 0, -100, 0, 0, 1, 800, u"", 1, 0); }},
      {"SynthesizeTapGesture", [](BrovLink& l) { return l.SynthesizeTapGesture(1, 1, 50, 1, u""); }},
  };
  for (const auto& [name, command] : commands) EXPECT_EQ(command(*link), 0) << name;
  EXPECT_EQ(peer.Received().size(), sent);
  link->Release();
}

TEST(InputInBrowser, TapAndScrollGesturesReachThePage) {
  BrowserPage page;
  ASSERT_TRUE(page.Ready());
  ASSERT_EQ(page.Link().SynthesizeTapGesture(30, 40, 50, 1, u"mouse"), 1);
  EXPECT_EQ(page.Text(u"clicks.join(';')"), "30,40");
  ASSERT_EQ(page.Link().SynthesizeScrollGesture(100, 100, 0, -300, 0, 0, 1, 2000, u"mouse", 1, 0), 1);
  EXPECT_EQ(page.Text(u"window.scrollY > 0"), "true");
}
