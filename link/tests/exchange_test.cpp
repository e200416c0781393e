// The command exchange on its own: a reply that comes while its caller is still inside the send, a send
// that fails, a close, which "id" values can answer a waiting command, one send at a time in the client,
// and the message body that a real client sends without the task pool.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "link/CommandExchange.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScriptedPeer.h"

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
      {"1", true},    {"4294967297", false},                                          // 1 + 2^32
      {"1.5", false}, {"1.0", false},        {"1e0", false}, {"-4294967295", false},  // 1 - 2^32
      {"2", false},   {"0", false},          {"-1", false},  {"18446744073709551617", false},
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

TEST(CommandExchange, ManyCallersNeverHaveTwoSendsInTheClientAtOnce) {
  Exchange e;
  std::atomic<int> inside{0}, most{0}, sends{0};
  const CommandExchange::Transport counting = [&](websocket_outgoing_message&) {
    const int now = ++inside;
    int seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    std::this_thread::yield();
    ++sends;
    --inside;
    return pplx::task_from_result();
  };
  constexpr int kCallers = 16, kCommands = 200;
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&] {
      for (int i = 0; i < kCommands; ++i) {
        auto waiter = e.exchange.Send(counting, u"Runtime.evaluate", nullptr);
        value reply = Reply(std::to_string(waiter->Id()));
        e.exchange.Complete(reply);
        EXPECT_EQ(e.exchange.Await(waiter).at("id").as_integer(), waiter->Id());
      }
    });
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(sends.load(), kCallers * kCommands);
}

TEST(CommandExchange, ASendFailingWhileAnotherCallerIsInsideItsSendFailsOnlyItsOwnCommand) {
  Exchange e;
  std::promise<void> firstInside, letFirstGo;
  auto released = letFirstGo.get_future().share();
  const CommandExchange::Transport held = [&](websocket_outgoing_message&) {
    firstInside.set_value();
    released.wait();
    return pplx::task_from_result();
  };
  const CommandExchange::Transport failing = [](websocket_outgoing_message&) {
    return pplx::task_from_exception<void>(std::runtime_error("this send failed"));
  };
  auto first = std::async(std::launch::async, [&] { return e.exchange.Send(held, u"Page.enable", nullptr); });
  firstInside.get_future().wait();
  std::promise<void> secondCalling;
  auto second = std::async(std::launch::async, [&] {
    secondCalling.set_value();
    return e.exchange.Send(failing, u"Page.reload", nullptr);
  });
  secondCalling.get_future().wait();
  letFirstGo.set_value();
  const auto firstWaiter = first.get();
  const auto secondWaiter = second.get();
  try {
    e.exchange.Await(secondWaiter);
    ADD_FAILURE() << "the failed send gave a reply";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "this send failed");
  }
  value reply = Reply(std::to_string(firstWaiter->Id()));
  ASSERT_TRUE(e.exchange.Complete(reply));
  EXPECT_EQ(e.exchange.Await(firstWaiter).at("id").as_integer(), firstWaiter->Id());
  // The exchange itself goes on: a third command after both is answered.
  const CommandExchange::Transport fine = [](websocket_outgoing_message&) { return pplx::task_from_result(); };
  auto third = e.exchange.Send(fine, u"Page.enable", nullptr);
  value thirdReply = Reply(std::to_string(third->Id()));
  ASSERT_TRUE(e.exchange.Complete(thirdReply));
  EXPECT_EQ(e.exchange.Await(third).at("id").as_integer(), third->Id());
}

// A real client against the scripted peer: with the ready body, cpprestsdk has finished the send, its
// continuations included, by the time send returns on the caller's thread.
TEST(ReadyTextMessage, ARealClientEndsItsSendOnTheSendingThreadAndThePeerGetsTheText) {
  Testing::ScriptedPeer peer;
  web::websockets::client::websocket_callback_client client;
  client.connect(peer.PageUrl()).wait();
  for (const std::string& text :
       {std::string(R"({"id":1,"method":"Page.enable"})"),
        R"({"id":2,"method":"Runtime.evaluate","params":{"expression":")" + std::string(100000, 'x') + R"("}})"}) {
    auto message = ReadyTextMessage(text);
    const pplx::task<void> sent = client.send(message);
    EXPECT_TRUE(sent.is_done()) << text.size();
    sent.wait();
  }
  ASSERT_TRUE(peer.WaitForCommands(2));
  EXPECT_EQ(peer.ReceivedText()[0], R"({"id":1,"method":"Page.enable"})");
  EXPECT_EQ(peer.ReceivedText()[1].size(), 100000u + 63u);
  client.close().wait();
}
