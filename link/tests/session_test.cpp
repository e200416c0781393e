// The page link's session against the scripted peer: opening, ids, the receive loop's
// endings and the lifetime of a link released while connected.
#include <gtest/gtest.h>

#include <future>

#include "link/tests/LinkTestKit.h"
#include "tests/support/ScriptedPeer.h"

using namespace Orvane;
using namespace Orvane::Testing;
using web::json::value;

namespace {

struct ConnectedLink {
  ScriptedPeer peer;
  BrovLink* link = nullptr;
  int connected = 0;
  explicit ConnectedLink(const std::function<void(ScriptedPeer&)>& script = {}) {
    if (script) script(peer);
    link = NewLink(peer.PageUrl());
    connected = link->Connect();
  }
  ~ConnectedLink() {
    link->Disconnect();
    link->Release();
  }
};

std::vector<std::string> Methods(const std::vector<value>& commands) {
  std::vector<std::string> methods;
  for (const auto& c : commands) methods.push_back(c.at("method").as_string());
  return methods;
}

// Starts count commands that the peer holds, and waits until the peer has them all.
std::vector<std::future<int>> HeldCommands(ConnectedLink& s, int count) {
  s.peer.Hold("Runtime.evaluate");
  const size_t before = s.peer.Received().size();
  std::vector<std::future<int>> waiting;
  for (int i = 0; i < count; ++i)
    waiting.push_back(std::async(std::launch::async, [&s] { return Send(*s.link, u"Runtime.evaluate", nullptr); }));
  EXPECT_TRUE(s.peer.WaitForCommands(before + count));
  return waiting;
}

}  // namespace

TEST(Session, OpeningSendsFourCommandsAndTheNextCarriesIdFive) {
  ConnectedLink s;
  ASSERT_EQ(s.connected, 1);
  EXPECT_EQ(s.link->IsConnected(), 1);
  value reply;
  ASSERT_EQ(Send(*s.link, u"Page.reload", nullptr, &reply), 1);
  EXPECT_EQ(reply.at("id").as_integer(), 5);

  const auto commands = s.peer.Received();
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(Methods(commands), (std::vector<std::string>{"Page.enable", "Runtime.enable", "Page.getResourceTree",
                                                         "Network.enable", "Page.reload"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(commands[i].at("id").as_integer(), i + 1);
  const value& buffers = commands[3].at("params");
  EXPECT_EQ(buffers.size(), 2u);
  EXPECT_EQ(buffers.at("maxTotalBufferSize").as_integer(), 32768);
  EXPECT_EQ(buffers.at("maxResourceBufferSize").as_integer(), 524288);
  EXPECT_FALSE(commands[4].has_field("params"));  // a command without parameters has no "params" at all
  EXPECT_EQ(ToWire(s.link->MainFrame()->id), "MAIN");
}

TEST(Session, ErrorRepliesToTheEnablingCommandsStillConnect) {
  for (const char* method : {"Page.enable", "Runtime.enable", "Network.enable"}) {
    ConnectedLink s([method](ScriptedPeer& p) { p.AnswerError(method); });
    EXPECT_EQ(s.connected, 1) << method;
  }
}

TEST(Session, OpeningFailsWithoutAFrameTree) {
  ConnectedLink s([](ScriptedPeer& p) { p.AnswerError("Page.getResourceTree"); });
  EXPECT_EQ(s.connected, 0);
  EXPECT_EQ(s.link->IsConnected(), 1);  // still open: the caller disconnects it
}

TEST(Session, ConnectRefusesUrlsThatAreNotWebSockets) {
  for (const char* url : {"", "http://127.0.0.1:1/devtools/page/x", "not a uri", "ws://127.0.0.1:1/closed-port"}) {
    BrovLink* link = NewLink(url);
    EXPECT_EQ(link->Connect(), 0) << url;
    EXPECT_TRUE(link->IsUnique()) << "no receive thread holds a reference: " << url;
    link->Disconnect();
    link->Disconnect();
    EXPECT_TRUE(link->Release());
  }
}

TEST(Session, TheIdAfterTheLargestIsOne) {
  ConnectedLink s;
  BrovLinkProbe::SetLastRequestId(*s.link, 2147483646);
  value reply;
  ASSERT_EQ(Send(*s.link, u"Page.reload", nullptr, &reply), 1);
  EXPECT_EQ(reply.at("id").as_integer(), 2147483647);
  ASSERT_EQ(Send(*s.link, u"Page.reload", nullptr, &reply), 1);
  EXPECT_EQ(reply.at("id").as_integer(), 1);
}

TEST(Session, ABinaryFrameIsIgnored) {
  ConnectedLink s;
  s.peer.PushBinary("\x01\x02");
  EXPECT_EQ(Send(*s.link, u"Page.reload", nullptr), 1);
  EXPECT_EQ(s.link->IsConnected(), 1);
}

TEST(Session, ATextFrameThatIsNotJsonEndsTheSessionAndFailsEveryWaitingCommand) {
  ConnectedLink s;
  auto waiting = HeldCommands(s, 3);
  s.peer.PushText("this is not JSON");
  for (auto& w : waiting) EXPECT_EQ(w.get(), 0);
  EXPECT_TRUE(Eventually([&] { return s.link->IsConnected() == 0; }));
  EXPECT_EQ(Send(*s.link, u"Page.reload", nullptr), 0);
}

TEST(Session, ThePeerClosingFailsEveryWaitingCommand) {
  ConnectedLink s;
  auto waiting = HeldCommands(s, 3);
  s.peer.CloseSessions();
  for (auto& w : waiting) EXPECT_EQ(w.get(), 0);
  EXPECT_TRUE(Eventually([&] { return s.link->IsConnected() == 0; }));
}

TEST(Session, DisconnectFailsWaitingCommandsAndRefusesLaterOnes) {
  ConnectedLink s;
  auto waiting = HeldCommands(s, 2);
  s.link->Disconnect();
  for (auto& w : waiting) EXPECT_EQ(w.get(), 0);
  EXPECT_EQ(s.link->IsConnected(), 0);
  const size_t sent = s.peer.Received().size();
  EXPECT_EQ(Send(*s.link, u"Page.reload", nullptr), 0);
  EXPECT_EQ(s.peer.Received().size(), sent);
}

TEST(Session, AReleasedConnectedLinkLivesUntilThePeerCloses) {
  ScriptedPeer peer;
  BrovLink* link = NewLink(peer.PageUrl());
  ASSERT_EQ(link->Connect(), 1);
  EXPECT_FALSE(link->IsUnique());  // the receive thread holds one reference

  StdoutCapture out;
  EXPECT_FALSE(link->Release());
  EXPECT_EQ(peer.OpenSessions(), 1);
  EXPECT_EQ(out.Text().find(kDestroyedLine), std::string::npos);

  peer.CloseSessions();
  EXPECT_TRUE(out.WaitFor(kDestroyedLine));
}

TEST(Session, ANeverConnectedLinkIsDestroyedByItsLastRelease) {
  BrovLink* link = NewLink("ws://127.0.0.1:1/devtools/page/x");
  EXPECT_TRUE(link->IsUnique());
  link->AddRef();
  EXPECT_FALSE(link->Release());
  StdoutCapture out;
  EXPECT_TRUE(link->Release());
  EXPECT_TRUE(out.WaitFor(kDestroyedLine));
}

TEST(Session, EventsFromThePeerReachThePageState) {
  ConnectedLink s;
  s.peer.PushEvent(value::parse(
      R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":7,"auxData":{"frameId":"MAIN"}}}})"));
  s.peer.PushEvent(value::parse(R"({"method":"Page.frameStartedLoading","params":{"frameId":"MAIN"}})"));
  EXPECT_TRUE(Eventually([&] { return s.link->IsLoading() == 1 && s.link->ExecutionContextCount() == 1; }));
  s.peer.PushEvent(value::parse(R"({"method":"Page.loadEventFired","params":{"timestamp":1}})"));
  EXPECT_TRUE(Eventually([&] { return s.link->IsLoading() == 0; }));
  EXPECT_EQ(s.link->ExecutionContext(0)->contextId, 7);
}

TEST(Session, AnEventWithoutAMemberItNeedsEndsTheSession) {
  ConnectedLink s;
  s.peer.PushEvent(value::parse(R"({"method":"Runtime.executionContextDestroyed","params":{}})"));
  EXPECT_TRUE(Eventually([&] { return s.link->IsConnected() == 0; }));
}
