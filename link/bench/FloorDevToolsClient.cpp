#include "link/bench/FloorDevToolsClient.h"

#include "link/CommandExchange.h"

namespace Orvane::Bench {

using web::websockets::client::websocket_incoming_message;
using web::websockets::client::websocket_message_type;

FloorDevToolsClient::FloorDevToolsClient(const std::string& webSocketUrl) {
  client_.set_message_handler([this](const websocket_incoming_message& incoming) {
    if (incoming.message_type() == websocket_message_type::text_message)
      waiters_.Deliver(incoming.extract_string().get());
  });
  client_.set_close_handler([this](auto&&...) { waiters_.FailAll(); });
  client_.connect(webSocketUrl).get();
}

FloorDevToolsClient::~FloorDevToolsClient() {
  try {
    client_.close().wait();
  } catch (const std::exception&) {
  }
}

bool FloorDevToolsClient::Call(const std::string& method, const std::string& params, bool wait) {
  const int id = ++nextId_;
  auto message = ReadyTextMessage(CommandText(id, method, params));
  const auto waiter = wait ? waiters_.Register(id) : nullptr;
  if (wait && !waiter) return false;
  pplx::task<void> sent;
  {
    std::lock_guard<std::mutex> guard(sendMutex);
    sent = client_.send(message);
  }
  try {
    sent.wait();
  } catch (const std::exception&) {
    return false;
  }
  return !wait || DevToolsWaiters::Wait(*waiter);
}

}  // namespace Orvane::Bench
