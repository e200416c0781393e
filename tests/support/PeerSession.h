#pragma once
// One WebSocket page session of the scripted peer. Frames to send wait in a queue, since
// the stream takes one write (or close) at a time. Lives on the server thread only.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <string>

#include "tests/support/PeerEvents.h"

namespace Orvane::Testing {

class PeerSession : public std::enable_shared_from_this<PeerSession> {
 public:
  PeerSession(boost::asio::ip::tcp::socket socket, PeerEvents& events);
  // Completes the handshake for this upgrade request, then reads frames until the session ends.
  void Accept(boost::beast::http::request<boost::beast::http::string_body> upgrade);
  void SendText(std::string text);
  void SendBinary(std::string bytes);
  void Close();  // after the frames already queued
  // Reads one more frame and then none: a close the client sends after it is never answered.
  void StopReadingAfterNextFrame() { readsLeft_ = 1; }

 private:
  enum class Kind { Text, Binary, Close };
  struct Frame {
    Kind kind;
    std::string bytes;
  };
  void Queue(Frame frame);
  void WriteNext();
  void OnWritten(boost::beast::error_code error);
  void ReadNext();
  void OnRead(boost::beast::error_code error);

  boost::beast::websocket::stream<boost::beast::tcp_stream> stream_;
  boost::beast::flat_buffer incoming_;
  std::deque<Frame> outgoing_;
  bool writing_ = false;
  bool closing_ = false;  // a close is queued or sent: nothing more goes out
  bool open_ = false;
  int readsLeft_ = -1;  // frames still to read; -1: no end
  // Holds the session once it reads no more, since no pending read does; let go when its close is written.
  std::shared_ptr<PeerSession> parked_;
  PeerEvents& events_;
};

}  // namespace Orvane::Testing
