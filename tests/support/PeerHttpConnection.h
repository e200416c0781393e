#pragma once
// One plain HTTP exchange of the scripted peer: reads a request and either answers it and
// closes, or hands a WebSocket upgrade on to a PeerSession. Lives on the server thread.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>

#include "tests/support/PeerEvents.h"

namespace Orvane::Testing {

class PeerHttpConnection : public std::enable_shared_from_this<PeerHttpConnection> {
 public:
  PeerHttpConnection(boost::asio::ip::tcp::socket socket, PeerEvents& events);
  void Start();

 private:
  void OnRequest(boost::beast::error_code error);
  void Respond();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  boost::beast::http::request<boost::beast::http::string_body> request_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
  PeerEvents& events_;
};

}  // namespace Orvane::Testing
