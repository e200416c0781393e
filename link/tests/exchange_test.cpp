// The command exchange on its own: a reply that comes while its caller is still inside the send, a send
// that fails, a close, and which "id" values can answer a waiting command.
#include <gtest/gtest.h>

#include <thread>

#include "link/CommandExchange.h"

using namespace Orvane;
using web::json::value;
using web::websockets::client::websocket_outgoing_message;

namespace {

struct Exchange {
  std::atomic<int32_t> lastId{0};
  CommandExchange exchange{lastId};
};

value Reply(const std::string& id) { return value::parse(R"({"id":)" + id + R"(,"result":{"n":1}})"); }

}  // namespace

TEST(CommandExchange, AReplyArrivingWhileTheCallerIsStillInsideTheSendIsDelivered) {
  Exchange e;
  // The reply is completed before the send returns and before the caller has started to wait.
  const CommandExchange::Transport answerInsideSend = [&](websocket_outgoing_message&) {
    value reply = Reply(std::to_string(e.lastId.load()));
    EXPECT_TRUE(e.exchange.Complete(reply));
    return pplx::task_from_result();
  };
  const value reply = e.exchange.Await(e.exchange.Send(answerInsideSend, u"Page.enable", nullptr));
  EXPECT_EQ(reply.at("result").at("n").as_integer(), 1);
}

TEST(CommandExchange, AReplyFromTheNetworkThreadBeforeTheSendHasEndedIsDelivered) {
  Exchange e;
  pplx::task_completion_event<void> sendEnds;
  std::thread network;
  const CommandExchange::Transport slowSend = [&](websocket_outgoing_message&) {
    const int32_t id = e.lastId.load();
    network = std::thread([&e, id, sendEnds] {
      value reply = Reply(std::to_string(id));
      e.exchange.Complete(reply);
      sendEnds.set();  // the send ends only after its reply has come
    });
    return pplx::create_task(sendEnds);
  };
  const value reply = e.exchange.Await(e.exchange.Send(slowSend, u"Page.enable", nullptr));
  network.join();
  EXPECT_EQ(reply.at("id").as_integer(), 1);
}

TEST(CommandExchange, AFailedSendFailsItsCommandAndALateReplyToItMatchesNothing) {
  Exchange e;
  const CommandExchange::Transport failing = [](websocket_outgoing_message&) {
    return pplx::task_from_exception<void>(std::runtime_error("send failed"));
  };
  auto waiter = e.exchange.Send(failing, u"Page.enable", nullptr);
  EXPECT_THROW(e.exchange.Await(waiter), std::runtime_error);
  value late = Reply("1");
  EXPECT_FALSE(e.exchange.Complete(late));
}

TEST(CommandExchange, CloseFailsEveryWaiterAndEveryLaterCommandAtOnce) {
  Exchange e;
  const CommandExchange::Transport silent = [](websocket_outgoing_message&) { return pplx::task_from_result(); };
  auto first = e.exchange.Send(silent, u"Page.enable", nullptr);
  auto second = e.exchange.Send(silent, u"Page.enable", nullptr);
  e.exchange.Close();
  e.exchange.Close();
  for (const auto& waiter : {first, second, e.exchange.Send(silent, u"Page.enable", nullptr)}) {
    try {
      e.exchange.Await(waiter);
      ADD_FAILURE() << "a closed exchange gave a reply";
    } catch (const std::exception& failure) {
      EXPECT_STREQ(failure.what(), "miss connected!");
    }
  }
}

TEST(CommandExchange, OnlyAnIntegerInTheRangeOfOurIdsAnswersAWaitingCommand) {
  struct Case {
    const char* id;
    bool answers;
  };
  const Case cases[] = {
      {"1", true},          {"4294967297", false},  // 1 + 2^32
      {"1.5", false},       {"1.0", false},          {"1e0", false}, {"-4294967295", false},  // 1 - 2^32
      {"2", false},         {"0", false},           {"-1", false},  {"18446744073709551617", false},
  };
  for (const Case& c : cases) {
    Exchange e;
    const CommandExchange::Transport silent = [](websocket_outgoing_message&) { return pplx::task_from_result(); };
    auto waiter = e.exchange.Send(silent, u"Page.enable", nullptr);
    value reply = Reply(c.id);
    EXPECT_EQ(e.exchange.Complete(reply), c.answers) << c.id;
    e.exchange.Close();
  }
}

TEST(CommandExchange, AReplyIdThatIsNotANumberThrowsWhileACommandWaits) {
  Exchange e;
  value stray = value::parse(R"({"id":"1","result":{}})");
  EXPECT_FALSE(e.exchange.Complete(stray));  // nothing waits: it is left to the event road
  const CommandExchange::Transport silent = [](websocket_outgoing_message&) { return pplx::task_from_result(); };
  auto waiter = e.exchange.Send(silent, u"Page.enable", nullptr);
  EXPECT_THROW(e.exchange.Complete(stray), web::json::json_exception);
  e.exchange.Close();
}
