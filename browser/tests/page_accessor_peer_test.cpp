// What the accessor sends, seen by a scripted DevTools peer: the object group of each evaluation
// and its release, link reuse and re-linking, refused links, contexts the browser will not make on
// demand, and the values the accessor fixes for the library.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "browser/PageAccessor.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScriptedPeer.h"

namespace Vorlane {
namespace {

using Orvane::Testing::Eventually;
using Orvane::Testing::ScriptedPeer;
using web::json::value;

std::vector<value> CommandsNamed(const ScriptedPeer& peer, const std::string& method) {
  std::vector<value> found;
  for (const value& command : peer.Received()) {
    if (command.at("method").as_string() == method) found.push_back(command);
  }
  return found;
}

value OnlyParamsOf(const ScriptedPeer& peer, const std::string& method) {
  std::vector<value> commands = CommandsNamed(peer, method);
  EXPECT_EQ(commands.size(), 1u) << method;
  return commands.empty() ? value::object() : commands.back().at("params");
}

class PageAccessorPeerTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(accessor_.LinkStart(peer_.PageUrl()), 1); }

  ScriptedPeer peer_;
  PageAccessor accessor_;
};

TEST_F(PageAccessorPeerTest, EachEvaluationHasItsOwnGroupReleasedAfterwards) {
  const std::regex groupFormat("ChromeRemoteObject[0-9A-F]{8}[0-9A-F]{4}[0-9a-f]{4}[0-9A-F]{16}");
  peer_.AnswerError("Runtime.evaluate");  // released also when the evaluation fails
  EvalRecord record;
  record.textValue = "before";
  EXPECT_EQ(accessor_.Evaluate("1 + 1", 7, record), 0);
  EXPECT_EQ(record.textValue, "before") << "a failed evaluation leaves the record";
  peer_.Answer("Runtime.evaluate", value::parse(R"({"result":{"type":"string","value":"ok"}})"));
  EXPECT_EQ(accessor_.Evaluate("'ok'", 7, record), 1);
  EXPECT_EQ(record.textValue, "ok");

  std::vector<value> evaluations = CommandsNamed(peer_, "Runtime.evaluate");
  std::vector<value> releases = CommandsNamed(peer_, "Runtime.releaseObjectGroup");
  ASSERT_EQ(evaluations.size(), 2u);
  ASSERT_EQ(releases.size(), 2u);
  std::set<std::string> groups;
  for (size_t i = 0; i < evaluations.size(); ++i) {
    const value& params = evaluations[i].at("params");
    std::string group = params.at("objectGroup").as_string();
    EXPECT_TRUE(std::regex_match(group, groupFormat)) << group;
    EXPECT_EQ(releases[i].at("params").at("objectGroup").as_string(), group);
    groups.insert(group);
    EXPECT_TRUE(params.at("includeCommandLineAPI").as_bool());
    EXPECT_TRUE(params.at("silent").as_bool());
    EXPECT_EQ(params.at("contextId").as_integer(), 7);
    EXPECT_TRUE(params.at("returnByValue").as_bool());
    EXPECT_FALSE(params.at("generatePreview").as_bool());
    EXPECT_FALSE(params.at("userGesture").as_bool());
    EXPECT_FALSE(params.at("awaitPromise").as_bool());
  }
  EXPECT_EQ(groups.size(), 2u) << "two evaluations never share a group";
}

TEST_F(PageAccessorPeerTest, SameAddressKeepsTheLinkAndAnotherClosesItFirst) {
  EXPECT_EQ(accessor_.LinkStart(peer_.PageUrl()), 1);
  EXPECT_EQ(CommandsNamed(peer_, "Page.enable").size(), 1u) << "the same address opens nothing";
  EXPECT_EQ(peer_.OpenSessions(), 1);

  EXPECT_EQ(accessor_.LinkStart(peer_.PageUrl("page2")), 1);
  EXPECT_EQ(CommandsNamed(peer_, "Page.enable").size(), 2u);
  EXPECT_TRUE(peer_.WaitForSessions(1));
  EXPECT_EQ(peer_.OpenSessions(), 1) << "the first link was closed";

  // Nothing answers there: the re-open fails and leaves the accessor unlinked.
  EXPECT_EQ(accessor_.LinkStart("ws://127.0.0.1:1/devtools/page/none"), 0);
  EXPECT_EQ(accessor_.IsLinked(), 0);
  EXPECT_TRUE(peer_.WaitForSessionsClosed());
  EXPECT_EQ(accessor_.LinkStart(peer_.PageUrl("page2")), 1) << "after a failure the next start links again";
}

// A stop from another thread: the command that waits on a silent browser fails, and the accessor
// links to nothing until links are allowed again.
TEST_F(PageAccessorPeerTest, RefusedLinksFailTheWaitingCommandAndEveryLinkUntilAllowed) {
  peer_.Hold("Runtime.evaluate");
  EvalRecord record;
  int evaluated = -1;
  std::thread waiting([&] { evaluated = accessor_.Evaluate("1", 1, record); });
  ASSERT_TRUE(peer_.WaitForMethod("Runtime.evaluate"));
  accessor_.RefuseLinks();
  waiting.join();
  EXPECT_EQ(evaluated, 0);
  EXPECT_EQ(accessor_.IsLinked(), 0);
  EXPECT_TRUE(peer_.WaitForSessionsClosed());

  EXPECT_EQ(accessor_.LinkStart(peer_.PageUrl()), 0) << "a refused accessor must not link";
  EXPECT_EQ(CommandsNamed(peer_, "Page.enable").size(), 1u) << "nothing was opened";
  accessor_.AllowLinks();
  EXPECT_EQ(accessor_.LinkStart(peer_.PageUrl()), 1);
  EXPECT_EQ(accessor_.IsLinked(), 1);
}

TEST_F(PageAccessorPeerTest, FirstContextOfTheFrameWins) {
  auto created = [](int id, const char* frameId) {
    return value::parse(R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":)" +
                        std::to_string(id) + R"(,"origin":"","name":"","auxData":{"isDefault":true,"frameId":")" +
                        frameId + R"("}}}})");
  };
  peer_.PushEvent(created(5, "MAIN"));
  peer_.PushEvent(created(9, "MAIN"));
  peer_.PushEvent(created(7, "CHILD"));
  // Events arrive on the link's own thread: wait, bounded, until the last one is in.
  EXPECT_TRUE(Eventually([&] { return accessor_.GetExecutionContextId("CHILD") != -1; }));
  EXPECT_EQ(accessor_.GetExecutionContextId("CHILD"), 7);
  EXPECT_EQ(accessor_.GetExecutionContextId("MAIN"), 5);
  EXPECT_EQ(accessor_.GetExecutionContextId("NONE"), -1);
  EXPECT_EQ(accessor_.GetExecutionContextId(""), -1);
}

TEST_F(PageAccessorPeerTest, FixedValuesReachTheBrowser) {
  EXPECT_EQ(accessor_.SetCookie("http://a.test/", "n", "v", "a.test", "/", 1), 1);
  value cookie = OnlyParamsOf(peer_, "Network.setCookie");
  EXPECT_FALSE(cookie.at("secure").as_bool()) << "never a secure cookie";
  EXPECT_TRUE(cookie.at("httpOnly").as_bool());

  EXPECT_EQ(accessor_.DeleteCookie("http://a.test/", "n"), 1);
  value deleted = OnlyParamsOf(peer_, "Network.deleteCookies");
  EXPECT_EQ(deleted.at("name").as_string(), "n");
  EXPECT_EQ(deleted.at("url").as_string(), "http://a.test/");

  EXPECT_EQ(accessor_.DispatchKeyEvent("rawKeyDown", 2, 65, 1, 0), 1);
  value key = OnlyParamsOf(peer_, "Input.dispatchKeyEvent");
  for (const char* text : {"text", "unmodifiedText", "keyIdentifier", "code", "key"}) {
    EXPECT_EQ(key.at(text).as_string(), "") << text;
  }
  EXPECT_EQ(key.at("windowsVirtualKeyCode").as_integer(), 65);
  EXPECT_EQ(key.at("modifiers").as_integer(), 2);

  EXPECT_EQ(accessor_.Reload(1), 1);
  value reload = OnlyParamsOf(peer_, "Page.reload");
  EXPECT_TRUE(reload.at("ignoreCache").as_bool());

  EXPECT_EQ(accessor_.DispatchMouseDeltaEvent("mouseWheel", 3, 4, "none", 2.9, -2.9, 0, 0), 1);
  value wheel = OnlyParamsOf(peer_, "Input.dispatchMouseEvent");
  EXPECT_EQ(wheel.at("deltaX").as_integer(), 2);
  EXPECT_EQ(wheel.at("deltaY").as_integer(), -2);
}

TEST_F(PageAccessorPeerTest, TouchPointsGoInTheirOrder) {
  const std::vector<TouchPoint> points = {{1, 2, 3, 4, 5, 0.5, 7}, {8, 9, 1, 1, 0, 1, 10}};
  EXPECT_EQ(accessor_.DispatchTouchEvent("touchStart", points, 4), 1);
  value touch = OnlyParamsOf(peer_, "Input.dispatchTouchEvent");
  EXPECT_EQ(touch.at("type").as_string(), "touchStart");
  EXPECT_EQ(touch.at("modifiers").as_integer(), 4);
  const web::json::array& sent = touch.at("touchPoints").as_array();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.at(0).at("x").as_double(), 1);
  EXPECT_EQ(sent.at(0).at("force").as_double(), 0.5);
  EXPECT_EQ(sent.at(0).at("id").as_double(), 7);
  EXPECT_EQ(sent.at(1).at("x").as_double(), 8);
  EXPECT_EQ(accessor_.DispatchTouchEvent("touchEnd", {}, 0), 1) << "no points: an event without any";
}

TEST_F(PageAccessorPeerTest, ResourceListOfTheTopFrame) {
  peer_.Answer("Page.getResourceTree", value::parse(R"({"frameTree":{"frame":{"id":"MAIN","url":"http://peer/"},
      "resources":[{"url":"http://peer/a.js","type":"Script","mimeType":"text/javascript","contentSize":42}]}})"));
  std::vector<ResourceRecord> resources;
  ASSERT_EQ(accessor_.GetResourceList(resources), 1);
  EXPECT_EQ(resources[0].url, "http://peer/a.js");
  EXPECT_EQ(resources[0].type, "Script");
  EXPECT_EQ(resources[0].mimeType, "text/javascript");
  EXPECT_EQ(resources[0].contentSize, 42);

  peer_.Answer("Page.getResourceTree", value::parse(R"({"frameTree":{"frame":{"id":"MAIN"},"resources":[]}})"));
  EXPECT_EQ(accessor_.GetResourceList(resources), 0);
  EXPECT_EQ(resources.size(), 1u) << "an empty list leaves the records as they were";
  EXPECT_EQ(resources[0].url, "http://peer/a.js");
}

TEST_F(PageAccessorPeerTest, FailuresLeaveArraysAndKeepTheLink) {
  peer_.AnswerError("Network.getCookies");
  std::vector<CookieRecord> cookies(1);
  cookies[0].name = "kept";
  EXPECT_EQ(accessor_.GetCookies("http://a.test/", cookies), 0);
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_EQ(cookies[0].name, "kept");
  EXPECT_EQ(accessor_.IsLinked(), 1) << "a failed command does not close the link";
}

}  // namespace
}  // namespace Vorlane
