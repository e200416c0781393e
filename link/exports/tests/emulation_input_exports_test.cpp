// Emulation and input commands through the exports, as the scripted peer receives them:
// the members of each command with their JSON kinds.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/exports/tests/ExportTestKit.h"

using namespace Orvane::Testing;
using web::json::value;

namespace {

struct Case {
  const char* method;
  std::function<int(chrome_page_link*)> call;
  const char* params;  // as received, nullptr when the command has none; "timestamp" stands as 0
};

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The command's params with its timestamp checked (whole seconds of the clock, as unsigned
// 32 bits) and then set to 0, so that the rest compares as text.
std::string ParamsOf(value command, int64_t before, int64_t after) {
  if (!command.has_field("params")) return "<none>";
  value params = command.at("params");
  if (params.has_field("timestamp")) {
    const value& stamp = params.at("timestamp");
    EXPECT_TRUE(stamp.is_integer()) << stamp.serialize();
    const uint64_t seconds = stamp.as_number().to_uint64();
    EXPECT_GE(seconds, static_cast<uint64_t>(static_cast<uint32_t>(before)));
    EXPECT_LE(seconds, static_cast<uint64_t>(static_cast<uint32_t>(after)));
    params["timestamp"] = value::number(0);
  }
  return params.serialize();
}

void Check(PeerLink& s, const std::vector<Case>& cases) {
  ASSERT_NE(s.link, nullptr);
  for (const Case& c : cases) {
    const int64_t before = Now();
    EXPECT_EQ(c.call(s.link), 1) << c.method;
    const int64_t after = Now();
    const value command = s.Last(c.method);
    ASSERT_FALSE(command.is_null()) << c.method;
    EXPECT_TRUE(command.at("id").is_integer()) << c.method;
    EXPECT_EQ(command.size(), c.params ? 3u : 2u) << command.serialize();
    EXPECT_EQ(ParamsOf(command, before, after), c.params ? value::parse(c.params).serialize() : "<none>") << c.method;
  }
}

}  // namespace

TEST(EmulationExports, EachCommandSendsItsMembersWithTheirKinds) {
  PeerLink s;
  Check(
      s,
      {
          {"Emulation.setDeviceMetricsOverride",
           [](chrome_page_link* l) {
             return chrome_accessor_set_device_metrics_override(l, 1024, 768, 0, 1, 1.5, 1280, 800, -10, 20, 1,
                                                                "landscapePrimary", 90);
           },
           R"({"width":1024,"height":768,"deviceScaleFactor":0,"mobile":true,"scale":1.5,"screenWidth":1280,
                    "screenHeight":800,"positionX":-10,"positionY":20,"fitWindow":true,
                    "screenOrientation":{"type":"landscapePrimary","angle":90}})"},
          {"Emulation.setDeviceMetricsOverride",
           [](chrome_page_link* l) {
             return chrome_accessor_set_device_metrics_override(l, 0, 0, 2, 0, 0.5, 0, 0, 0, 0, 0, nullptr, 0);
           },
           R"({"width":0,"height":0,"deviceScaleFactor":2,"mobile":false,"scale":0.5,"screenWidth":0,
                    "screenHeight":0,"positionX":0,"positionY":0,"fitWindow":false,
                    "screenOrientation":{"type":"","angle":0}})"},
          {"Emulation.clearDeviceMetricsOverride", chrome_accessor_clear_device_metrics_override, nullptr},
          {"Emulation.forceViewport", [](chrome_page_link* l) { return chrome_accessor_force_viewport(l, 10, 20, 1); },
           R"({"x":10,"y":20,"scale":1})"},
          {"Emulation.resetViewport", chrome_accessor_reset_viewport, nullptr},
          {"Emulation.resetPageScaleFactor", chrome_accessor_reset_page_scale_factor, nullptr},
          {"Emulation.setPageScaleFactor",
           [](chrome_page_link* l) { return chrome_accessor_set_page_scale_factor(l, 1.25); },
           R"({"pageScaleFactor":1.25})"},
          {"Emulation.setVisibleSize",
           [](chrome_page_link* l) { return chrome_accessor_set_visible_size(l, 1024, 768); },
           R"({"width":1024,"height":768})"},
          {"Emulation.setGeolocationOverride",
           [](chrome_page_link* l) { return chrome_accessor_set_geolocation_override(l, -33.5, -70.25, 0.5); },
           R"({"latitude":-33.5,"longitude":-70.25,"accuracy":0.5})"},
          {"Emulation.clearGeolocationOverride", chrome_accessor_clear_geolocation_override, nullptr},
          {"Emulation.setEmitTouchEventsForMouse",
           [](chrome_page_link* l) { return chrome_accessor_set_touch_emulation_enabled(l, 5, nullptr); },
           R"({"enabled":true,"configuration":""})"},
          {"Emulation.setEmitTouchEventsForMouse",
           [](chrome_page_link* l) { return chrome_accessor_set_touch_emulation_enabled(l, 0, "desktop"); },
           R"({"enabled":false,"configuration":"desktop"})"},
          {"Emulation.setEmulatedMedia", [](chrome_page_link* l) { return chrome_accessor_set_emulated_media(l, ""); },
           R"({"media":""})"},
          {"Emulation.setEmulatedMedia",
           [](chrome_page_link* l) { return chrome_accessor_set_emulated_media(l, "print"); }, R"({"media":"print"})"},
          {"Emulation.setCPUThrottlingRate",
           [](chrome_page_link* l) { return chrome_acceessor_set_cpu_throttling_rate(l, 2.5); }, R"({"rate":2.5})"},
      });
}

TEST(EmulationExports, ScreenOrientationIsSetLastWithTypeThenAngle) {
  PeerLink s;
  ASSERT_EQ(chrome_accessor_set_device_metrics_override(s.link, 1, 2, 1, 0, 1, 3, 4, 5, 6, 1, "portraitPrimary", 180),
            1);
  ASSERT_TRUE(s.peer.WaitForMethod("Emulation.setDeviceMetricsOverride"));
  const auto texts = s.peer.ReceivedText();
  const std::string& text = texts.back();
  const std::string tail = R"("fitWindow":true,"screenOrientation":{"type":"portraitPrimary","angle":180}}})";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

TEST(EmulationExports, CanEmulateReadsTheBooleanInsideResult) {
  struct Answer {
    const char* result;  // the reply's "result" object; nullptr for an error reply
    int expected;
  };
  for (const Answer& a :
       {Answer{R"({"result":true})", 1}, Answer{R"({"result":false})", 0}, Answer{R"({"result":null})", 0},
        Answer{R"({"result":1})", 0}, Answer{R"({"result":"true"})", 0}, Answer{R"({})", 0}, Answer{nullptr, 0}}) {
    PeerLink s;
    if (a.result) {
      s.peer.Answer("Emulation.canEmulate", value::parse(a.result));
    } else {
      s.peer.AnswerError("Emulation.canEmulate");
    }
    EXPECT_EQ(chrome_accessor_can_emulate(s.link), a.expected) << (a.result ? a.result : "error reply");
    EXPECT_EQ(ParamsOf(s.Last("Emulation.canEmulate"), 0, 0), "<none>");
  }
}

TEST(EmulationExports, AnErrorReplyStillCountsForCommandsThatReadNothing) {
  PeerLink s;
  s.peer.AnswerError("Emulation.setEmulatedMedia");
  s.peer.AnswerError("Input.dispatchMouseEvent");
  EXPECT_EQ(chrome_accessor_set_emulated_media(s.link, "no such media"), 1);
  EXPECT_EQ(chrome_accessor_dispatch_mouse_event(s.link, "noSuchType", 0, 0, 0, nullptr, 0, 0, 0), 1);
}

TEST(InputExports, EachCommandSendsItsMembersWithTheirKinds) {
  PeerLink s;
  Check(s,
        {
            {"Input.dispatchKeyEvent",
             [](chrome_page_link* l) {
               return chrome_accessor_dispatch_key_event(l, "keyDown", 2, "", nullptr, "", nullptr, "", 65, -1, 0, 1,
                                                         0);
             },
             R"({"type":"keyDown","modifiers":2,"timestamp":0,"text":"","unmodifiedText":"","keyIdentifier":"",
                    "code":"","key":"","windowsVirtualKeyCode":65,"nativeVirtualKeyCode":-1,"autoRepeat":false,
                    "isKeypad":true,"isSystemKey":false})"},
            {"Input.dispatchKeyEvent",
             [](chrome_page_link* l) {
               return chrome_accessor_dispatch_key_event(l, "char", 0, "a", "A", "U+0041", "KeyA", "a", 0, 0, 7, 0, -3);
             },
             R"({"type":"char","modifiers":0,"timestamp":0,"text":"a","unmodifiedText":"A","keyIdentifier":"U+0041",
                    "code":"KeyA","key":"a","windowsVirtualKeyCode":0,"nativeVirtualKeyCode":0,"autoRepeat":true,
                    "isKeypad":false,"isSystemKey":true})"},
            {"Input.dispatchMouseEvent",
             [](chrome_page_link* l) {
               return chrome_accessor_dispatch_mouse_event(l, "mouseWheel", 10, -20, 8, "none", 0, 0, -120);
             },
             R"({"type":"mouseWheel","x":10,"y":-20,"modifiers":8,"timestamp":0,"button":"none","clickCount":0,
                    "deltaX":0,"deltaY":-120})"},
            {"Input.dispatchMouseEvent",
             [](chrome_page_link* l) {
               return chrome_accessor_dispatch_mouse_event(l, "mousePressed", 0, 0, 0, nullptr, 2, 0, 0);
             },
             R"({"type":"mousePressed","x":0,"y":0,"modifiers":0,"timestamp":0,"button":"","clickCount":2,
                    "deltaX":0,"deltaY":0})"},
            {"Input.emulateTouchFromMouseEvent",
             [](chrome_page_link* l) {
               return chrome_accessor_emulate_touch_from_mouse_event(l, "mouseWheel", 5, 6, "middle", 2.5, -3.75, 1, 3);
             },
             R"({"type":"mouseWheel","x":5,"y":6,"timestamp":0,"button":"middle","deltaX":2.5,"deltaY":-3.75,
                    "modifiers":1,"clickCount":3})"},
            {"Input.synthesizePinchGesture",
             [](chrome_page_link* l) {
               return chrome_accessor_synthesize_pinch_gesture(l, 100.5, 200, 0.5, 800, "touch");
             },
             R"({"x":100.5,"y":200,"scaleFactor":0.5,"relativeSpeed":800,"gestureSourceType":"touch"})"},
            {"Input.synthesizeScrollGesture",
             [](chrome_page_link* l) {
               return chrome_accessor_synthesize_scroll_gesture(l, 1.5, 2.5, -100.5, -200, -1.25, 0, 3, 1200, nullptr,
                                                                -2, 250);
             },
             R"({"x":1.5,"y":2.5,"xDistance":-100.5,"yDistance":-200,"xOverscroll":-1.25,"yOverscroll":0,
                    "preventFling":true,"speed":1200,"gestureSourceType":"","repeatCount":-2,"repeatDelayMs":250})"},
            {"Input.synthesizeTapGesture",
             [](chrome_page_link* l) { return chrome_accessor_synthesize_tap_gesture(l, 3.5, 4, 50, 2, ""); },
             R"({"x":3.5,"y":4,"duration":50,"tapCount":2,"gestureSourceType":""})"},
        });
}

TEST(InputExports, TouchPointsGoOutInListOrderWithSevenMembers) {
  PeerLink s;
  chrome_touch_points* points = chrome_new_touch_points();
  EXPECT_EQ(chrome_add_touch_point(points, 10.5, 20, 1, 2, 45, 0.5, 3), 0);
  EXPECT_EQ(chrome_add_touch_point(points, -1, -2.5, 0, 0, 0, 1, 7.5), 0);
  chrome_touch_points* empty = chrome_new_touch_points();
  Check(s, {
               {"Input.dispatchTouchEvent",
                [&](chrome_page_link* l) { return chrome_accessor_dispatch_touch_event(l, "touchStart", points, 4); },
                R"({"type":"touchStart","touchPoints":[
                      {"x":10.5,"y":20,"radiusX":1,"radiusY":2,"rotationAngle":45,"force":0.5,"id":3},
                      {"x":-1,"y":-2.5,"radiusX":0,"radiusY":0,"rotationAngle":0,"force":1,"id":7.5}],
                    "modifiers":4,"timestamp":0})"},
               {"Input.dispatchTouchEvent",
                [&](chrome_page_link* l) { return chrome_accessor_dispatch_touch_event(l, "touchEnd", empty, 0); },
                R"({"type":"touchEnd","touchPoints":[],"modifiers":0,"timestamp":0})"},
               {"Input.dispatchTouchEvent",
                [](chrome_page_link* l) { return chrome_accessor_dispatch_touch_event(l, "touchCancel", nullptr, 0); },
                R"({"type":"touchCancel","touchPoints":[],"modifiers":0,"timestamp":0})"},
           });
  chrome_free_touch_points(points);
  chrome_free_touch_points(empty);
}
