#include <climits>
#include <stdexcept>
#include <thread>

#include "link/BrovLink.h"
#include "link/Json.h"
#include "link/WireText.h"

namespace Orvane {

using web::json::value;
using web::websockets::client::websocket_exception;
using web::websockets::client::websocket_incoming_message;
using web::websockets::client::websocket_message_type;
using web::websockets::client::websocket_outgoing_message;

namespace {

// Takes a reply that nobody waits for, failure included: pplx ends the process over an
// exception that no task observed.
void DropReply(const pplx::task<value>& reply) {
  reply.then([](pplx::task<value> outcome) {
    try {
      outcome.get();
    } catch (const std::exception&) {
    }
  });
}

}  // namespace

int32_t BrovLink::TakeRequestId() {
  int32_t last = nextRequestId.load();
  int32_t next;
  do {
    next = last == INT32_MAX ? 1 : last + 1;
  } while (!nextRequestId.compare_exchange_weak(last, next));
  return next;
}

pplx::task<value> BrovLink::PostCommand(const char16_t* method, const value* params) {
  try {
    const int32_t id = TakeRequestId();
    value message = Json::Object();
    message["id"] = Json::Integer(id);
    message["method"] = Json::Text(method);
    if (params) message["params"] = *params;

    websocket_outgoing_message outgoing;
    outgoing.set_utf8_message(message.serialize());
    pplx::task_completion_event<value> reply;
    {
      std::lock_guard<std::mutex> guard(mutex);
      pendingRequests[static_cast<uint32_t>(id)] = reply;
    }
    if (client.send(outgoing).wait() != pplx::completed) throw std::runtime_error("send cancelled");
    return pplx::create_task(reply);
  } catch (...) {
    return pplx::task_from_exception<value>(std::current_exception());
  }
}

value BrovLink::SendCommand(const char16_t* method, const value* params) { return PostCommand(method, params).get(); }

int BrovLink::RunCommand(const char16_t* method, const value* params) {
  return RunCommand(method, params, [](const value&) { return 1; });
}

pplx::task<value> BrovLink::EnablePageAsync() { return PostCommand(u"Page.enable", nullptr); }
pplx::task<value> BrovLink::EnableRuntimeAsync() { return PostCommand(u"Runtime.enable", nullptr); }
pplx::task<value> BrovLink::GetResourceTreeAsync() { return PostCommand(u"Page.getResourceTree", nullptr); }

int BrovLink::EnableNetwork() {
  value params = Json::Object();
  params["maxTotalBufferSize"] = Json::Integer(32768);
  params["maxResourceBufferSize"] = Json::Integer(524288);
  return RunCommand(u"Network.enable", &params);
}

int BrovLink::Connect() {
  connected = 0;
  if (webSocketUrl.empty()) return 0;
  try {
    const web::uri uri(ToWire(webSocketUrl));
    if (uri.scheme() != "ws" && uri.scheme() != "wss") return 0;
    if (client.connect(uri).wait() != pplx::completed) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  connected = 1;
  AddRef();  // the receive thread's reference, dropped as its last act
  std::thread(&BrovLink::ReceiveLoop, this).detach();
  return InitializeSession();
}

int BrovLink::InitializeSession() {
  try {
    EnablePageAsync().get();
    {
      std::lock_guard<std::mutex> guard(stateMutex);
      executionContexts.clear();
    }
    // The browser answers with one context event per existing context; the reply itself is dropped.
    DropReply(EnableRuntimeAsync());
    ParseFrameTree(GetResourceTreeAsync().get());
  } catch (const std::exception&) {
    return 0;
  }
  return EnableNetwork();
}

void BrovLink::Disconnect() {
  if (connected.load() != 1 || disconnecting.exchange(true)) return;
  try {
    client.close().wait();
  } catch (const std::exception&) {
    // A failing close still ends the session below.
  }
  {
    std::lock_guard<std::mutex> guard(mutex);
    for (auto& entry : pendingRequests) {
      entry.second.set_exception(websocket_exception("miss connected!"));
      DropReply(pplx::create_task(entry.second));  // an entry whose send failed has no waiter
    }
  }
  connected = 0;
}

void BrovLink::ReceiveLoop(BrovLink* link) {
  link->RunReceiveLoop();
  link->Disconnect();
  link->Release();
}

void BrovLink::RunReceiveLoop() {
  try {
    for (;;) {
      websocket_incoming_message incoming = client.receive().get();
      if (incoming.message_type() != websocket_message_type::text_message) continue;
      const value message = value::parse(incoming.extract_string().get());
      if (!IsConnected()) return;
      if (CompleteReply(message)) continue;
      DispatchEvent(message);
    }
  } catch (const std::exception&) {
    // The connection closed or broke, or a message was malformed: the session ends.
  }
}

bool BrovLink::CompleteReply(const value& message) {
  {
    std::lock_guard<std::mutex> guard(mutex);
    if (pendingRequests.empty()) return false;
  }
  if (!message.is_object() || !message.has_field("id") || message.at("id").is_null()) return false;
  const auto id = static_cast<uint32_t>(message.at("id").as_integer());
  pplx::task_completion_event<value> reply;
  {
    std::lock_guard<std::mutex> guard(mutex);
    const auto entry = pendingRequests.find(id);
    if (entry == pendingRequests.end()) return false;
    reply = entry->second;
    pendingRequests.erase(entry);
  }
  reply.set(message);
  return true;
}

}  // namespace Orvane
