#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "link/BrovLink.h"
#include "link/Json.h"
#include "link/WireText.h"

namespace Orvane {

using web::json::value;
using web::websockets::client::websocket_incoming_message;
using web::websockets::client::websocket_message_type;

pplx::task<value> BrovLink::PostCommand(const char16_t* method, const value* params) {
  pplx::task<value> reply;
  exchange.Send(transport, method, params, &reply);
  return reply;
}

value BrovLink::SendCommand(const char16_t* method, const value* params) {
  return exchange.Await(exchange.Send(transport, method, params));
}

int BrovLink::RunCommand(const char16_t* method, const value* params) {
  return RunCommand(method, params, [](const value&) { return 1; });
}

pplx::task<value> BrovLink::EnablePageAsync() { return PostCommand(u"Page.enable", nullptr); }
pplx::task<value> BrovLink::EnableRuntimeAsync() { return PostCommand(u"Runtime.enable", nullptr); }
pplx::task<value> BrovLink::GetResourceTreeAsync() { return PostCommand(u"Page.getResourceTree", nullptr); }

namespace {

value NetworkBuffers() {
  value params = Json::Object();
  params["maxTotalBufferSize"] = Json::Integer(32768);
  params["maxResourceBufferSize"] = Json::Integer(524288);
  return params;
}

}  // namespace

int BrovLink::EnableNetwork() {
  const value params = NetworkBuffers();
  return RunCommand(u"Network.enable", &params);
}

int BrovLink::Connect(std::chrono::milliseconds openingLimit) {
  connected = 0;
  if (webSocketUrl.empty()) return 0;
  try {
    const web::uri uri(ToWire(webSocketUrl));
    if (uri.scheme() != "ws" && uri.scheme() != "wss") return 0;
    client.set_message_handler([this](const websocket_incoming_message& incoming) { OnMessage(incoming); });
    client.set_close_handler([this](auto&&...) { EndSession(); });
    if (client.connect(uri).wait() != pplx::completed) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  disconnecting = false;  // this connect's Disconnect is still to come
  connected = 1;
  AddRef();  // the session thread's reference, dropped as its last act
  std::thread(&BrovLink::ReceiveLoop, this).detach();
  return InitializeSession(openingLimit);
}

int BrovLink::RunOpeningCommand(const char16_t* method, const value* params, const PendingCommand::Deadline& deadline) {
  try {
    exchange.Await(exchange.Send(transport, method, params), deadline);
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

int BrovLink::InitializeSession(std::chrono::milliseconds openingLimit) {
  // One limit for the whole opening: a peer that accepts the connection and then stays silent must not
  // hold the caller for ever.
  const PendingCommand::Deadline deadline = std::chrono::steady_clock::now() + openingLimit;
  if (!RunOpeningCommand(u"Page.enable", nullptr, deadline)) return 0;
  {
    std::lock_guard<std::mutex> guard(stateMutex);
    executionContexts.clear();
  }
  // The browser answers with one context event per existing context; nobody waits for the reply itself.
  exchange.Send(transport, u"Runtime.enable", nullptr);
  try {
    ParseFrameTree(exchange.Await(exchange.Send(transport, u"Page.getResourceTree", nullptr), deadline));
  } catch (const std::exception&) {
    return 0;
  }
  const value params = NetworkBuffers();
  return RunOpeningCommand(u"Network.enable", &params, deadline);
}

namespace {

// True when task ended within limit. The wait's end is signalled inline by whichever thread ends the
// task, so it needs no pool thread of its own.
bool EndsWithin(const pplx::task<void>& task, std::chrono::milliseconds limit) {
  struct Signal {
    std::mutex endedMutex;
    std::condition_variable changed;
    bool ended = false;  // guarded by endedMutex
  };
  const auto signal = std::make_shared<Signal>();
  task._Then(
      [signal](pplx::task<void> outcome) {
        try {
          outcome.get();
        } catch (...) {
          // A failed close has ended too.
        }
        {
          std::lock_guard<std::mutex> guard(signal->endedMutex);
          signal->ended = true;
        }
        signal->changed.notify_all();
      },
      nullptr);
  std::unique_lock<std::mutex> lock(signal->endedMutex);
  return signal->changed.wait_for(lock, limit, [&] { return signal->ended; });
}

}  // namespace

void BrovLink::Disconnect() {
  if (connected.load() != 1 || disconnecting.exchange(true)) return;
  // Waiters fail first: a peer that never completes the close handshake must not keep them waiting.
  exchange.Close();
  try {
    // cpprestsdk ends a close on its network thread and then its task pool, either of which may be stuck
    // or gone (at process exit): past the limit the close goes on without us. The session thread keeps
    // the link until the close ends.
    EndsWithin(client.close(), kCloseLimit);
  } catch (const std::exception&) {
    // A failing close still ends the session below.
  }
  connected = 0;
}

void BrovLink::ReceiveLoop(BrovLink* link) {
  link->WaitForSessionEnd();
  link->Disconnect();
  link->Release();
}

void BrovLink::WaitForSessionEnd() {
  std::unique_lock<std::mutex> lock(sessionMutex);
  sessionEndChanged.wait(lock, [this] { return sessionEnded; });
}

// On the network thread, which must not wait for the close it would have to carry out itself: the
// waiters fail here at once, and the session thread disconnects.
void BrovLink::EndSession() {
  exchange.Close();
  {
    std::lock_guard<std::mutex> guard(sessionMutex);
    sessionEnded = true;
  }
  sessionEndChanged.notify_all();
}

void BrovLink::OnMessage(const websocket_incoming_message& incoming) {
  if (!IsConnected()) return;
  try {
    if (incoming.message_type() != websocket_message_type::text_message) return;
    std::string text = incoming.extract_string().get();
    ReplaceLoneSurrogateEscapes(text);
    value message = value::parse(text);
    if (!IsConnected()) return;
    if (exchange.Complete(message)) return;
    DispatchEvent(message);
  } catch (...) {
    // The body could not be read, the text is not JSON, an "id" is not a number, or the event handler
    // failed: the session ends.
    EndSession();
  }
}

}  // namespace Orvane
