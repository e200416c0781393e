// The page link's session against the scripted peer: opening, ids, the receive loop's
// endings and the lifetime of a link released while connected; and the peer turned hostile: lone
// surrogates in what it sends, an opening it never answers, replies whose "id" only looks like a
// waiting command's, a close handshake it never answers, and a close that cannot end.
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

namespace {

// A reply to the command it answers, with the string member written exactly as given (JSON escapes kept).
ScriptedPeer::RawReply StringResult(const std::string& jsonString) {
  return [jsonString](const value& command) {
    return R"({"id":)" + std::to_string(command.at("id").as_integer()) +
           R"(,"result":{"result":{"type":"string","value":)" + jsonString + "}}}";
  };
}

std::u16string EvaluatedText(BrovLink& link, int* ok) {
  chrome_struct_eval_result result;
  *ok = link.Evaluate(u"x", u"", 0, 0, 0, 1, 0, 0, 0, &result);
  return result.textValue;
}

// The first command after the opening carries id 5; the peer holds it.
std::future<int> HeldEvaluate(ConnectedLink& s) {
  s.peer.Hold("Runtime.evaluate");
  auto waiting = std::async(std::launch::async, [&s] {
    value reply;
    const int ok = Send(*s.link, u"Runtime.evaluate", nullptr, &reply);
    return ok && reply.has_field("result") && reply.at("result").has_field("stray") ? 2 : ok;
  });
  EXPECT_TRUE(s.peer.WaitForMethod("Runtime.evaluate"));
  return waiting;
}

}  // namespace

TEST(HostilePeer, ALoneSurrogateInAReplyArrivesAsUFFFDAndTheLinkStaysOpen) {
  struct Case {
    const char* sent;  // a JSON string as the peer writes it
    std::u16string read;
  };
  const Case cases[] = {
      {R"("a\ud800b")", u"a\uFFFDb"},
      {R"("a\uD800b")", u"a\uFFFDb"},
      {R"("a\udc00b")", u"a\uFFFDb"},
      {R"("end\ud800")", u"end\uFFFD"},
      {R"("\ud800\ud83d\ude00")", u"\uFFFD\U0001F600"},  // a lone high, then a proper pair
      {R"("\ud800\u0041")", u"\uFFFDA"},                 // a high followed by no low
      {R"("\\ud800")", u"\\ud800"},                      // an escaped backslash: plain text
      {R"("\\\ud800")", u"\\\uFFFD"},                    // an escaped backslash, then a lone high
      {R"("\ud83d\ude00")", u"\U0001F600"},
  };
  for (const Case& c : cases) {
    ConnectedLink s([&](ScriptedPeer& p) { p.AnswerRaw("Runtime.evaluate", StringResult(c.sent)); });
    ASSERT_EQ(s.connected, 1);
    int ok = 0;
    EXPECT_EQ(EvaluatedText(*s.link, &ok), c.read) << c.sent;
    EXPECT_EQ(ok, 1) << c.sent;
    EXPECT_EQ(s.link->IsConnected(), 1) << c.sent;
  }
}

TEST(HostilePeer, ALoneSurrogateInAnEventReachesThePageStateAsUFFFD) {
  ConnectedLink s;
  ASSERT_EQ(s.connected, 1);
  s.peer.PushText(
      R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":9,"auxData":{"frameId":"F\ud800"}}}})");
  ASSERT_TRUE(Eventually([&] { return s.link->ExecutionContextCount() == 1; }));
  EXPECT_EQ(s.link->ExecutionContext(0)->frameId, u"F\uFFFD");
  EXPECT_EQ(s.link->IsConnected(), 1);
}

TEST(HostilePeer, AnOpeningThePeerNeverAnswersEndsAtItsLimit) {
  struct Case {
    const char* held;
    int connects;
  };
  const Case cases[] = {{"Page.enable", 0}, {"Page.getResourceTree", 0}, {"Network.enable", 0}, {"Runtime.enable", 1}};
  for (const Case& c : cases) {
    ScriptedPeer peer;
    peer.Hold(c.held);
    BrovLink* link = NewLink(peer.PageUrl());
    EXPECT_EQ(link->Connect(std::chrono::milliseconds(300)), c.connects) << c.held;
    // As the link-start exports do with a failed opening: disconnect, then give the reference back.
    StdoutCapture out;
    link->Disconnect();
    EXPECT_EQ(link->IsConnected(), 0) << c.held;
    link->Release();
    EXPECT_TRUE(out.WaitFor(kDestroyedLine)) << c.held;
  }
}

TEST(HostilePeer, AReplyWhoseIdOnlyLooksLikeAWaitingOnesAnswersNothing) {
  // The held command carries id 5; each stray is not 5 as we count ids and takes the unmatched-reply road,
  // which ends the session, so the command fails instead of returning the stray's result.
  for (const char* id : {"4294967301", "5.5", "5.0", "-4294967291", "5e0"}) {
    ConnectedLink s;
    ASSERT_EQ(s.connected, 1);
    auto waiting = HeldEvaluate(s);
    s.peer.PushText(std::string(R"({"id":)") + id + R"(,"result":{"stray":true}})");
    EXPECT_EQ(waiting.get(), 0) << id;
    EXPECT_TRUE(Eventually([&] { return s.link->IsConnected() == 0; })) << id;
  }
}

TEST(HostilePeer, TheWaitingCommandsOwnIdStillAnswersIt) {
  ConnectedLink s;
  ASSERT_EQ(s.connected, 1);
  auto waiting = HeldEvaluate(s);
  s.peer.PushText(R"({"id":5,"result":{"stray":true}})");
  EXPECT_EQ(waiting.get(), 2);
  EXPECT_EQ(s.link->IsConnected(), 1);
}

TEST(HostilePeer, AnUnparseableMessageEndsTheSessionAndFailsTheWaitingCommand) {
  const std::string cases[] = {
      "{\"id\":5,\"result\":",                                         // broken JSON
      R"({"id":"5","result":{}})",                                     // an "id" that is not a number
      R"({"id":[5],"result":{}})", std::string(64 << 20, ' ') + "{}",  // a 64 MB frame
  };
  for (const std::string& text : cases) {
    ConnectedLink s;
    ASSERT_EQ(s.connected, 1);
    auto waiting = HeldEvaluate(s);
    s.peer.PushText(text);
    EXPECT_EQ(waiting.get(), 0) << text.substr(0, 40);
    EXPECT_TRUE(Eventually([&] { return s.link->IsConnected() == 0; })) << text.substr(0, 40);
    EXPECT_EQ(Send(*s.link, u"Page.reload", nullptr), 0);
  }
}

TEST(HostilePeer, AReplyNobodyWaitsForTakesTheEventRoad) {
  // With a "method" it is handled as that event; without one the event handler fails and the session ends.
  ConnectedLink withMethod;
  ASSERT_EQ(withMethod.connected, 1);
  withMethod.peer.PushText(R"({"id":77,"method":"Page.frameStartedLoading","params":{"frameId":"MAIN"}})");
  EXPECT_TRUE(Eventually([&] { return withMethod.link->IsLoading() == 1; }));
  EXPECT_EQ(withMethod.link->IsConnected(), 1);

  ConnectedLink without;
  ASSERT_EQ(without.connected, 1);
  without.peer.PushText(R"({"id":77,"result":{}})");
  EXPECT_TRUE(Eventually([&] { return without.link->IsConnected() == 0; }));
}

TEST(HostilePeer, ACloseThePeerNeverAnswersReturnsAndTheLinkEndsOnceTheClientGivesUp) {
  ScriptedPeer peer;
  BrovLink* link = NewLink(peer.PageUrl());
  ASSERT_EQ(link->Connect(), 1);
  peer.RefuseClose();
  peer.Hold("Runtime.evaluate");
  // The last frame the peer reads: after it, the close handshake goes unanswered.
  auto waiting = std::async(std::launch::async, [link] { return Send(*link, u"Runtime.evaluate", nullptr); });
  ASSERT_TRUE(peer.WaitForMethod("Runtime.evaluate"));
  StdoutCapture out;
  auto closing = std::async(std::launch::async, [link] { link->Disconnect(); });
  EXPECT_EQ(waiting.get(), 0);
  ASSERT_EQ(closing.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(link->IsConnected(), 0);
  EXPECT_EQ(Send(*link, u"Page.reload", nullptr), 0);
  link->Release();
  // The session thread holds the link until the client drops the connection the peer keeps.
  EXPECT_TRUE(out.WaitFor(kDestroyedLine, std::chrono::seconds(30)));
}

// A close that cannot end, because the client's network thread that would carry it out is stuck (here in
// the link's own event handler, behind the page state's lock): Disconnect returns all the same, and the
// close ends once that thread is free again.
TEST(HostilePeer, ACloseThatCannotEndReturnsAtItsLimit) {
  ScriptedPeer peer;
  BrovLink* link = NewLink(peer.PageUrl());
  ASSERT_EQ(link->Connect(), 1);
  std::future<void> closing;
  {
    auto stuck = BrovLinkProbe::HoldPageState(*link);
    peer.PushEvent(value::parse(
        R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":7,"auxData":{"frameId":"F"}}}})"));
    // A command the peer gets after the event was queued to go out: then the event reaches the link before
    // anything the peer says about the close.
    BrovLinkProbe::PostCommand(*link, u"Page.reload", nullptr);
    ASSERT_TRUE(peer.WaitForMethod("Page.reload"));
    closing = std::async(std::launch::async, [link] { link->Disconnect(); });
    EXPECT_EQ(closing.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(link->IsConnected(), 0);
  }
  closing.wait();
  StdoutCapture out;
  link->Release();
  EXPECT_TRUE(out.WaitFor(kDestroyedLine, std::chrono::seconds(30)));
}
