#include "browser/DevicePresets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/PageDom.h"
#include "browser/TabList.h"
#include "tests/support/BrowserPages.h"

namespace Vorlane {
namespace {

using Orvane::Testing::ScriptedPeer;

TEST(DevicePresets, AreFoundByTheirExactNameOnly) {
  ASSERT_NE(FindDevicePreset("Apple IPad"), nullptr);
  EXPECT_EQ(FindDevicePreset("Apple IPad")->viewportWidth, 768);
  EXPECT_EQ(FindDevicePreset("Apple IPad Pro")->viewportWidth, 1024);
  EXPECT_EQ(FindDevicePreset("apple ipad"), nullptr);
  EXPECT_EQ(FindDevicePreset("Apple IPad "), nullptr);
  EXPECT_EQ(FindDevicePreset(""), nullptr);
  EXPECT_EQ(DevicePresets().size(), 8u);
}

TEST(DevicePresets, EachMakesThePageAsWideAsItsViewportAndGivesItsUserAgent) {
  Testing::TestSite site;
  Testing::OpenedPage opened(site.Url("child1.html"), 1);
  ASSERT_TRUE(opened.ready);
  for (const DevicePreset& preset : DevicePresets()) {
    const std::string name(preset.name);
    opened.page.EmulateDevice(preset.name, "portraitPrimary", 0);
    const int context = opened.page.GetMainFrame().contextId;
    EXPECT_EQ(opened.Read("String(window.innerWidth)", context), std::to_string(preset.viewportWidth)) << name;
    EXPECT_EQ(opened.Read("String(screen.width)", context), std::to_string(preset.screenWidth)) << name;
    EXPECT_EQ(opened.Read("navigator.userAgent", context), preset.userAgent) << name;
  }
}

class PresetsOnPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    peer.SetHttp("/json/list", 200,
                 R"([{"description":"","id":"page1","title":"Peer","type":"page","url":"http://peer/",)"
                 R"("webSocketDebuggerUrl":")" +
                     peer.PageUrl("page1") + R"("}])");
    list.SetHost(peer.HostPort());
    ASSERT_EQ(list.GetTabs(pages), 1);
    ASSERT_EQ(pages[0].Connect(), 1);
  }
  // The emulation and user-agent commands received, in order; the link's opening sends others.
  std::vector<web::json::value> Sent() const {
    std::vector<web::json::value> sent;
    for (const auto& command : peer.Received()) {
      const std::string method = command.at("method").as_string();
      if (method.rfind("Emulation.", 0) == 0 || method == "Network.setUserAgentOverride") sent.push_back(command);
    }
    return sent;
  }

  ScriptedPeer peer;
  TabList list;
  std::vector<PageDom> pages;
};

TEST_F(PresetsOnPeer, SendSizesThenTheUserAgent) {
  pages[0].EmulateDevice("Apple IPad Pro", "landscapePrimary", 90);
  ASSERT_TRUE(peer.WaitForMethod("Network.setUserAgentOverride"));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].at("method").as_string(), "Emulation.setDeviceMetricsOverride");
  const auto& metrics = sent[0].at("params");
  EXPECT_EQ(metrics.at("width").as_integer(), 1024);
  EXPECT_EQ(metrics.at("height").as_integer(), 1366);
  EXPECT_EQ(metrics.at("screenWidth").as_integer(), 1024);
  EXPECT_EQ(metrics.at("screenHeight").as_integer(), 1366);
  EXPECT_EQ(metrics.at("deviceScaleFactor").as_double(), 1.0);
  EXPECT_TRUE(metrics.at("mobile").as_bool());
  EXPECT_TRUE(metrics.at("fitWindow").as_bool());
  EXPECT_EQ(metrics.at("screenOrientation").at("type").as_string(), "landscapePrimary");
  EXPECT_EQ(metrics.at("screenOrientation").at("angle").as_integer(), 90);
  EXPECT_EQ(sent[1].at("method").as_string(), "Network.setUserAgentOverride");
  EXPECT_EQ(sent[1].at("params").at("userAgent").as_string(), std::string(FindDevicePreset("Apple IPad")->userAgent));
}

TEST_F(PresetsOnPeer, AnUnknownNameSendsNothing) {
  pages[0].EmulateDevice("apple ipad", "portraitPrimary", 0);
  pages[0].SetUserAgentOverride("marker");  // sent after it, so anything sent before shows first
  ASSERT_TRUE(peer.WaitForMethod("Network.setUserAgentOverride"));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("params").at("userAgent").as_string(), "marker");
}

}  // namespace
}  // namespace Vorlane
