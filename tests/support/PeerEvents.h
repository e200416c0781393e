#pragma once
// What the scripted peer's connections report to the peer; called on its server thread.
#include <string>

namespace Orvane::Testing {

class PeerSession;

struct HttpAnswer {
  int status = 404;
  std::string body;
  std::string contentType = "text/plain";
};

class PeerEvents {
 public:
  virtual HttpAnswer AnswerHttp(const std::string& method, const std::string& target) = 0;
  virtual void SessionOpened(PeerSession& session) = 0;
  virtual void TextReceived(PeerSession& session, const std::string& text) = 0;
  virtual void SessionClosed(PeerSession& session) = 0;  // once for every opened session

 protected:
  ~PeerEvents() = default;
};

}  // namespace Orvane::Testing
