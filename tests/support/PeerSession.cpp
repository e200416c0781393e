#include "tests/support/PeerSession.h"

#include <chrono>

namespace Orvane::Testing {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

PeerSession::PeerSession(boost::asio::ip::tcp::socket socket, PeerEvents& events)
    : stream_(std::move(socket)), events_(events) {
  // Bounded handshakes (opening and closing); an idle session stays open as long as the test likes.
  websocket::stream_base::timeout limits{};
  limits.handshake_timeout = std::chrono::seconds(5);
  limits.idle_timeout = websocket::stream_base::none();
  limits.keep_alive_pings = false;
  stream_.set_option(limits);
}

void PeerSession::Accept(beast::http::request<beast::http::string_body> upgrade) {
  stream_.async_accept(upgrade, [self = shared_from_this()](beast::error_code error) {
    if (error) return;
    self->open_ = true;
    self->events_.SessionOpened(*self);
    self->ReadNext();
  });
}

void PeerSession::SendText(std::string text) { Queue({Kind::Text, std::move(text)}); }

void PeerSession::SendBinary(std::string bytes) { Queue({Kind::Binary, std::move(bytes)}); }

void PeerSession::Close() { Queue({Kind::Close, {}}); }

void PeerSession::Queue(Frame frame) {
  if (!open_ || closing_) return;
  closing_ = frame.kind == Kind::Close;
  outgoing_.push_back(std::move(frame));
  if (!writing_) WriteNext();
}

void PeerSession::WriteNext() {
  if (outgoing_.empty()) {
    writing_ = false;
    return;
  }
  writing_ = true;
  Frame& frame = outgoing_.front();
  auto self = shared_from_this();
  if (frame.kind == Kind::Close) {
    stream_.async_close(websocket::close_code::going_away, [self](beast::error_code error) { self->OnWritten(error); });
    return;
  }
  stream_.text(frame.kind == Kind::Text);
  stream_.async_write(boost::asio::buffer(frame.bytes),
                      [self](beast::error_code error, size_t) { self->OnWritten(error); });
}

void PeerSession::OnWritten(beast::error_code error) {
  const bool closed = outgoing_.front().kind == Kind::Close;
  outgoing_.pop_front();
  if (error) outgoing_.clear();
  if (closed && parked_) {
    // No read will report the end: the close written (or failed) is the end.
    open_ = false;
    events_.SessionClosed(*this);
    parked_.reset();  // the write's own handler still holds the session
  }
  WriteNext();
}

void PeerSession::ReadNext() {
  stream_.async_read(incoming_, [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
}

void PeerSession::OnRead(beast::error_code error) {
  if (error) {
    open_ = false;  // a write still in flight ends with its own error
    events_.SessionClosed(*this);
    return;
  }
  if (stream_.got_text()) events_.TextReceived(*this, beast::buffers_to_string(incoming_.data()));
  incoming_.consume(incoming_.size());
  if (readsLeft_ > 0) --readsLeft_;
  if (readsLeft_ != 0) {
    ReadNext();
  } else {
    parked_ = shared_from_this();
  }
}

}  // namespace Orvane::Testing
