#include "tests/support/PeerHttpConnection.h"

#include <boost/beast/websocket.hpp>
#include <chrono>
#include <string>

#include "tests/support/PeerSession.h"

namespace Orvane::Testing {

namespace beast = boost::beast;
namespace http = beast::http;

PeerHttpConnection::PeerHttpConnection(boost::asio::ip::tcp::socket socket, PeerEvents& events)
    : stream_(std::move(socket)), events_(events) {}

void PeerHttpConnection::Start() {
  // A client that connects and says nothing is not kept forever.
  stream_.expires_after(std::chrono::seconds(10));
  http::async_read(stream_, buffer_, request_,
                   [self = shared_from_this()](beast::error_code error, size_t) { self->OnRequest(error); });
}

void PeerHttpConnection::OnRequest(beast::error_code error) {
  if (error) return;
  if (beast::websocket::is_upgrade(request_)) {
    stream_.expires_never();
    std::make_shared<PeerSession>(stream_.release_socket(), events_)->Accept(std::move(request_));
    return;
  }
  Respond();
}

void PeerHttpConnection::Respond() {
  HttpAnswer answer = events_.AnswerHttp(std::string(request_.method_string()), std::string(request_.target()));
  response_.version(request_.version());
  response_.result(static_cast<unsigned>(answer.status));
  response_.set(http::field::content_type, answer.contentType);
  response_.body() = std::move(answer.body);
  // One request per connection keeps the peer free of idle connections to track.
  response_.keep_alive(false);
  response_.prepare_payload();
  http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code, size_t) {
    beast::error_code ignored;
    self->stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  });
}

}  // namespace Orvane::Testing
