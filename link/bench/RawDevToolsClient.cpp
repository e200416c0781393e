#include "link/bench/RawDevToolsClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Orvane::Bench {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using boost::asio::ip::tcp;

namespace {

struct WsUrl {
  std::string host, port, path;
};

WsUrl Split(const std::string& url) {
  const std::string scheme = "ws://";
  if (url.compare(0, scheme.size(), scheme) != 0) throw std::runtime_error("not a ws:// url: " + url);
  const size_t hostStart = scheme.size();
  const size_t pathStart = url.find('/', hostStart);
  const std::string authority = url.substr(hostStart, pathStart - hostStart);
  const size_t colon = authority.rfind(':');
  return {authority.substr(0, colon), authority.substr(colon + 1), url.substr(pathStart)};
}

// The integer after `key` in text, or -1.
int NumberAfter(const std::string& text, const char* key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  return std::atoi(text.c_str() + at + std::strlen(key));
}

}  // namespace

RawDevToolsClient::RawDevToolsClient(const std::string& webSocketUrl) : ws_(io_) {
  const WsUrl url = Split(webSocketUrl);
  tcp::resolver resolver(io_);
  beast::get_lowest_layer(ws_).connect(resolver.resolve(url.host, url.port));
  beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
  ws_.handshake(url.host + ":" + url.port, url.path);
  ws_.text(true);
  ReadNext();
  network_ = std::thread([this] { io_.run(); });
}

RawDevToolsClient::~RawDevToolsClient() {
  boost::asio::post(io_, [this] {
    ws_.async_close(websocket::close_code::normal, [](beast::error_code) {});
  });
  network_.join();
}

bool RawDevToolsClient::Open() {
  if (!Call("Page.enable", "")) return false;
  Call("Runtime.enable", "", false);
  return Call("Page.getResourceTree", "") &&
         Call("Network.enable", R"({"maxTotalBufferSize":32768,"maxResourceBufferSize":524288})");
}

bool RawDevToolsClient::Call(const std::string& method, const std::string& params, bool wait, std::string* reply) {
  const int id = ++nextId_;
  std::string frame = "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\"";
  if (!params.empty()) frame += ",\"params\":" + params;
  frame += "}";
  if (!wait) {
    Queue(std::move(frame));
    return true;
  }
  auto waiter = std::make_shared<Waiter>();
  {
    std::lock_guard<std::mutex> guard(waitersMutex);
    if (failed_) return false;
    waiters_[id] = waiter;
  }
  Queue(std::move(frame));
  std::unique_lock<std::mutex> lock(waiter->m);
  waiter->cv.wait(lock, [&] { return waiter->done; });
  if (reply) *reply = std::move(waiter->reply);
  return waiter->ok;
}

void RawDevToolsClient::Queue(std::string frame) {
  boost::asio::post(io_, [this, frame = std::move(frame)]() mutable {
    outgoing_.push_back(std::move(frame));
    if (outgoing_.size() == 1) WriteNext();
  });
}

void RawDevToolsClient::WriteNext() {
  ws_.async_write(boost::asio::buffer(outgoing_.front()), [this](beast::error_code error, size_t) {
    outgoing_.pop_front();
    if (error) {
      FailAll();
      return;
    }
    if (!outgoing_.empty()) WriteNext();
  });
}

void RawDevToolsClient::ReadNext() {
  ws_.async_read(incoming_, [this](beast::error_code error, size_t) {
    if (error) {
      FailAll();
      return;
    }
    OnMessage(beast::buffers_to_string(incoming_.data()));
    incoming_.consume(incoming_.size());
    ReadNext();
  });
}

void RawDevToolsClient::OnMessage(const std::string& text) {
  if (text.compare(0, 6, "{\"id\":") != 0) {
    if (contextId_.load() == 0 && text.find("Runtime.executionContextCreated") != std::string::npos)
      contextId_ = NumberAfter(text, "\"context\":{\"id\":");
    return;
  }
  std::shared_ptr<Waiter> waiter;
  {
    std::lock_guard<std::mutex> guard(waitersMutex);
    const auto found = waiters_.find(std::atoi(text.c_str() + 6));
    if (found == waiters_.end()) return;
    waiter = found->second;
    waiters_.erase(found);
  }
  {
    std::lock_guard<std::mutex> guard(waiter->m);
    waiter->reply = text;
    waiter->ok = waiter->done = true;
  }
  waiter->cv.notify_one();
}

void RawDevToolsClient::FailAll() {
  std::lock_guard<std::mutex> guard(waitersMutex);
  failed_ = true;
  for (auto& entry : waiters_) {
    std::lock_guard<std::mutex> waiterGuard(entry.second->m);
    entry.second->done = true;
    entry.second->cv.notify_one();
  }
  waiters_.clear();
}

}  // namespace Orvane::Bench
