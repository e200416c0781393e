// The scripted peer as a client sees it: over real HTTP and WebSocket connections.
#include <cpprest/http_client.h>
#include <gtest/gtest.h>

#include "tests/support/ScriptedPeer.h"
#include "tests/support/tests/WsClient.h"

using Orvane::Testing::ScriptedPeer;
using Orvane::Testing::WsClient;
using web::json::value;

namespace {

// Lets replies be compared by content rather than by spacing. Malformed text throws, which fails
// the calling test.
value Parse(const std::string& text) { return value::parse(text); }

struct Reply {
  int status;
  std::string contentType, body;
};

// Makes one blocking request with a new client. An error status such as 404 or 500 comes back as
// an ordinary Reply; only a transport failure or timeout throws.
Reply Request(ScriptedPeer& peer, const std::string& method, const std::string& target) {
  web::http::client::http_client_config config;
  config.set_timeout(std::chrono::seconds(10));
  web::http::client::http_client client("http://" + peer.HostPort(), config);
  web::http::http_response response = client.request(method, target).get();
  // The true argument reads the body as text whatever content type the peer declared.
  return {response.status_code(), response.headers().content_type(), response.extract_utf8string(true).get()};
}

// Joins the text without escaping, so method must hold no quotes or backslashes. Command(7,
// "Page.enable") gives {"id":7,"method":"Page.enable","params":{}}, and one test compares that
// text byte for byte.
std::string Command(int id, const std::string& method) {
  return R"({"id":)" + std::to_string(id) + R"(,"method":")" + method + R"(","params":{}})";
}

// A peer with one open session, seen from both ends.
struct Connected : ::testing::Test {
  // Declared before client, whose initializer needs the peer's URL; members are destroyed in
  // reverse, so the client goes first.
  ScriptedPeer peer;
  WsClient client{peer.PageUrl()};

  // Waits for both ends, because the client may see the connection open before the peer has
  // counted the session. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(peer.WaitForSessions(1));
  }

  // Sends the command and returns the next text frame the peer sent back.
  std::string Exchange(int id, const std::string& method) {
    // EXPECT, not ASSERT, because ASSERT returns nothing and this method must return a string. The
    // reply is not matched by id, so no unread frame may be waiting when this is called.
    EXPECT_TRUE(client.Send(Command(id, method)));
    return client.NextText();
  }
};

}  // namespace

TEST(ScriptedPeerHttp, ServesScriptedTargetsAndRecordsEveryRequest) {
  ScriptedPeer peer;
  peer.SetHttp("/json/list", 200, R"([{"id":"A"}])");
  peer.SetHttp("/course", 200, "<p>lesson</p>", "text/html");
  peer.SetHttp("/json/close/A", 500, "busy", "text/plain");

  // The PUT target was never scripted, so it expects a 404 with an empty text body. The first case
  // expects application/json because its script named no content type.
  struct Case {
    std::string method, target;
    Reply expected;
  } cases[] = {
      {"GET", "/json/list", {200, "application/json", R"([{"id":"A"}])"}},
      {"PUT", "/json/new?http://x/", {404, "text/plain", ""}},
      {"GET", "/course", {200, "text/html", "<p>lesson</p>"}},
      {"GET", "/json/close/A", {500, "text/plain", "busy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.target);
    Reply reply = Request(peer, c.method, c.target);
    EXPECT_EQ(reply.status, c.expected.status);
    EXPECT_EQ(reply.contentType, c.expected.contentType);
    EXPECT_EQ(reply.body, c.expected.body);
  }

  std::vector<ScriptedPeer::HttpHit> hits = peer.HttpHits();
  // Guards the indexing of cases below. Requests ran one after another, so hits must line up with
  // cases by position, and the 404 counts as a hit too.
  ASSERT_EQ(hits.size(), std::size(cases));
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].method, cases[i].method);
    EXPECT_EQ(hits[i].target, cases[i].target);
  }
  EXPECT_EQ(peer.PageUrl("abc"), "ws://" + peer.HostPort() + "/devtools/page/abc");
}

TEST_F(Connected, AnswersUnscriptedCommandsByDefault) {
  EXPECT_EQ(Parse(Exchange(1, "Runtime.enable")), Parse(R"({"id":1,"result":{}})"));
  // This method has a default of its own: a frame tree with one fixed frame, not the empty result.
  EXPECT_EQ(Parse(Exchange(2, "Page.getResourceTree")),
            Parse(R"({"id":2,"result":{"frameTree":{"frame":{"id":"MAIN","loaderId":"L1",)"
                  R"("mimeType":"text/html","url":"http://peer/"}}}})"));
}

TEST_F(Connected, ScriptedRepliesReplaceTheDefault) {
  // Answer takes only the result, and the peer adds the envelope with the command's id. That is
  // why "result" appears twice in the expected reply.
  peer.Answer("Runtime.evaluate", Parse(R"({"result":{"type":"number","value":2}})"));
  // With no code or message given, the reply carries -32000 and "scripted error".
  peer.AnswerError("Page.navigate");
  peer.AnswerError("DOM.getDocument", -32601, "no such method");
  // A raw answer is sent exactly as returned, so the function has to copy the id out of the
  // command itself.
  peer.AnswerRaw("Page.reload",
                 [](const value& command) { return R"({"id":)" + command.at("id").serialize() + R"(,"result":[]})"; });
  peer.AnswerRaw("Page.enable", [](const value&) { return std::string("not json"); });

  EXPECT_EQ(Parse(Exchange(1, "Runtime.evaluate")),
            Parse(R"({"id":1,"result":{"result":{"type":"number","value":2}}})"));
  EXPECT_EQ(Parse(Exchange(2, "Page.navigate")),
            Parse(R"({"id":2,"error":{"code":-32000,"message":"scripted error"}})"));
  EXPECT_EQ(Parse(Exchange(3, "DOM.getDocument")),
            Parse(R"({"id":3,"error":{"code":-32601,"message":"no such method"}})"));
  EXPECT_EQ(Exchange(4, "Page.reload"), R"({"id":4,"result":[]})");
  EXPECT_EQ(Exchange(5, "Page.enable"), "not json");

  peer.Answer("Page.enable", value::object());  // a later script replaces the earlier one
  EXPECT_EQ(Parse(Exchange(6, "Page.enable")), Parse(R"({"id":6,"result":{}})"));
}

TEST_F(Connected, HeldCommandsStayUnanswered) {
  peer.Hold("Page.navigate");
  ASSERT_TRUE(client.Send(Command(1, "Page.navigate")));
  // Replies go out in order, so the next reply being the second command's means the first got none.
  EXPECT_EQ(Parse(Exchange(2, "Runtime.enable")), Parse(R"({"id":2,"result":{}})"));
}

TEST_F(Connected, RecordsEveryFrameAndParsesTheCommands) {
  // Sent before the command on the same connection, so once Page.enable has been seen this frame
  // has been recorded too.
  ASSERT_TRUE(client.Send("not json"));
  ASSERT_TRUE(client.Send(Command(7, "Page.enable")));
  ASSERT_TRUE(peer.WaitForMethod("Page.enable"));
  EXPECT_TRUE(peer.WaitForCommands(1));
  // Expected to time out: the unparsable frame does not count as a command, so the count stays at
  // 1. The short limit keeps the wait brief.
  EXPECT_FALSE(peer.WaitForCommands(2, std::chrono::milliseconds(200)));
  EXPECT_FALSE(peer.WaitForMethod("Page.navigate", std::chrono::milliseconds(200)));

  // The raw record keeps both frames in order, while Received() holds just the one that parsed.
  EXPECT_EQ(peer.ReceivedText(), (std::vector<std::string>{"not json", Command(7, "Page.enable")}));
  ASSERT_EQ(peer.Received().size(), 1u);
  EXPECT_EQ(peer.Received()[0], Parse(Command(7, "Page.enable")));
}

TEST_F(Connected, PushesFramesInOrderThenCloses) {
  // The explicit length matters: built from the literal alone, the string would end at the leading
  // zero byte and be empty.
  const std::string bytes("\0\x01\xff", 3);
  peer.PushEvent(Parse(R"({"method":"Page.loadEventFired","params":{"timestamp":1}})"));
  peer.PushText("{not json");
  peer.PushBinary(bytes);
  // Closes after three pushes, and the client must still be able to read all three frames.
  peer.CloseSessions();

  EXPECT_EQ(Parse(client.NextText()), Parse(R"({"method":"Page.loadEventFired","params":{"timestamp":1}})"));
  EXPECT_EQ(client.NextText(), "{not json");
  // Next() instead of NextText(), so that the kind of frame can be checked as well.
  std::optional<WsClient::Frame> binary = client.Next();
  ASSERT_TRUE(binary);
  EXPECT_TRUE(binary->binary);
  EXPECT_EQ(binary->bytes.size(), bytes.size());
  EXPECT_TRUE(client.WaitClosed());
  // The peer notices the close separately from the client, so wait for it before reading the
  // count.
  EXPECT_TRUE(peer.WaitForSessionsClosed());
  EXPECT_EQ(peer.OpenSessions(), 0);
}

TEST(ScriptedPeerLifetime, DestructorClosesSessionsWithCommandsPending) {
  // Held by pointer so the test can destroy the peer while both clients are still alive.
  auto peer = std::make_unique<ScriptedPeer>();
  WsClient first(peer->PageUrl("one"));
  WsClient second(peer->PageUrl("two"));
  ASSERT_TRUE(first.Connected() && second.Connected());
  ASSERT_TRUE(peer->WaitForSessions(2));
  EXPECT_EQ(peer->OpenSessions(), 2);
  // Must be set before the command is sent, or the peer would give its default reply.
  peer->Hold("Page.navigate");
  ASSERT_TRUE(first.Send(Command(1, "Page.navigate")));
  // Makes sure the command has reached the peer and is pending when the destructor runs.
  ASSERT_TRUE(peer->WaitForMethod("Page.navigate"));

  peer.reset();
  EXPECT_TRUE(first.WaitClosed());
  EXPECT_TRUE(second.WaitClosed());
  // The connection is already closed, so no frame can still arrive and a zero wait is enough.
  EXPECT_FALSE(first.Next(std::chrono::milliseconds(0)));  // the held command never got a reply
}
