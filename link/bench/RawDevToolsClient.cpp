#include "link/bench/RawDevToolsClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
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
  boost::asio::post(io_, [this] { ws_.async_close(websocket::close_code::normal, [](beast::error_code) {}); });
  network_.join();
}

bool RawDevToolsClient::Open() { return OpenLikeTheLink(*this); }

bool RawDevToolsClient::Call(const std::string& method, const std::string& params, bool wait) {
  const int id = ++nextId_;
  std::string frame = CommandText(id, method, params);
  if (!wait) {
    Queue(std::move(frame));
    return true;
  }
  const auto waiter = waiters_.Register(id);
  if (!waiter) return false;
  Queue(std::move(frame));
  return DevToolsWaiters::Wait(*waiter);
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
      waiters_.FailAll();
      return;
    }
    if (!outgoing_.empty()) WriteNext();
  });
}

void RawDevToolsClient::ReadNext() {
  ws_.async_read(incoming_, [this](beast::error_code error, size_t) {
    if (error) {
      waiters_.FailAll();
      return;
    }
    waiters_.Deliver(beast::buffers_to_string(incoming_.data()));
    incoming_.consume(incoming_.size());
    ReadNext();
  });
}

}  // namespace Orvane::Bench
