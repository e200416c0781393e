#include "tests/support/ScriptedPeer.h"

#include <boost/asio.hpp>
#include <thread>

#include "tests/support/PeerHttpConnection.h"
#include "tests/support/PeerSession.h"

namespace Orvane::Testing {

namespace {

using boost::asio::ip::tcp;
using web::json::value;

// How long the destructor lets sessions finish their close handshake.
constexpr std::chrono::seconds kCloseLimit{3};

std::string ResultFrame(const value& id, const value& result) {
  value reply = value::object(true);
  reply["id"] = id;
  reply["result"] = result;
  return reply.serialize();
}

std::string ErrorFrame(const value& id, int code, const std::string& message) {
  value error = value::object(true);
  error["code"] = value::number(code);
  error["message"] = value::string(message);
  value reply = value::object(true);
  reply["id"] = id;
  reply["error"] = error;
  return reply.serialize();
}

value DefaultResult(const std::string& method) {
  if (method != "Page.getResourceTree") return value::object();
  return value::parse(
      R"({"frameTree":{"frame":{"id":"MAIN","loaderId":"L1","mimeType":"text/html","url":"http://peer/"}}})");
}

bool IsCommand(const value& frame) {
  return frame.is_object() && frame.has_field("id") && frame.has_string_field("method");
}

}  // namespace

struct ScriptedPeer::Network {
  boost::asio::io_context io;
  tcp::acceptor acceptor{io};
  std::thread thread;

  void Listen() {
    tcp::endpoint loopback(boost::asio::ip::address_v4::loopback(), 0);
    acceptor.open(loopback.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(loopback);
    acceptor.listen();
  }

  void Accept(PeerEvents& events) {
    acceptor.async_accept([this, &events](boost::system::error_code error, tcp::socket socket) {
      if (!error) std::make_shared<PeerHttpConnection>(std::move(socket), events)->Start();
      if (acceptor.is_open()) Accept(events);
    });
  }

  void Run() {
    // A handler that throws must not end the server; stop() ends the loop.
    for (;;) {
      try {
        io.run();
        return;
      } catch (...) {
      }
    }
  }

  void Stop() {
    io.stop();
    if (thread.joinable()) thread.join();
  }
};

ScriptedPeer::ScriptedPeer() : network_(std::make_unique<Network>()) {
  network_->Listen();
  port_ = network_->acceptor.local_endpoint().port();
  network_->Accept(*this);
  network_->thread = std::thread([network = network_.get()] { network->Run(); });
}

ScriptedPeer::~ScriptedPeer() {
  boost::asio::post(network_->io, [this] {
    network_->acceptor.close();
    std::lock_guard lock(mutex_);
    for (PeerSession* session : sessions_) session->Close();
  });
  WaitForSessionsClosed(kCloseLimit);
  network_->Stop();
}

int ScriptedPeer::Port() const { return port_; }

std::string ScriptedPeer::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string ScriptedPeer::PageUrl(std::string id) const { return "ws://" + HostPort() + "/devtools/page/" + id; }

void ScriptedPeer::SetHttp(std::string target, int status, std::string body, std::string contentType) {
  std::lock_guard lock(mutex_);
  http_[std::move(target)] = HttpAnswer{status, std::move(body), std::move(contentType)};
}

std::vector<ScriptedPeer::HttpHit> ScriptedPeer::HttpHits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

bool ScriptedPeer::WaitForHttp(std::string target, std::chrono::milliseconds limit) {
  return WaitUntil(limit, [&] {
    for (const HttpHit& hit : hits_)
      if (hit.target == target) return true;
    return false;
  });
}

void ScriptedPeer::Answer(std::string method, value result) {
  Script(std::move(method), [result](const value& command) { return ResultFrame(command.at("id"), result); });
}

void ScriptedPeer::AnswerError(std::string method, int code, std::string message) {
  Script(std::move(method),
         [code, message](const value& command) { return ErrorFrame(command.at("id"), code, message); });
}

void ScriptedPeer::AnswerRaw(std::string method, RawReply reply) {
  Script(std::move(method), [reply](const value& command) { return reply(command); });
}

void ScriptedPeer::Hold(std::string method) {
  Script(std::move(method), [](const value&) { return std::optional<std::string>(); });
}

void ScriptedPeer::Script(std::string method, Responder responder) {
  std::lock_guard lock(mutex_);
  replies_[std::move(method)] = std::move(responder);
}

ScriptedPeer::Responder ScriptedPeer::ResponderFor(const std::string& method) const {
  auto scripted = replies_.find(method);
  if (scripted != replies_.end()) return scripted->second;
  return [method](const value& command) { return ResultFrame(command.at("id"), DefaultResult(method)); };
}

void ScriptedPeer::PushEvent(value event) { PushText(event.serialize()); }

void ScriptedPeer::PushText(std::string raw) {
  ForEachSession([raw](PeerSession& session) { session.SendText(raw); });
}

void ScriptedPeer::PushBinary(std::string bytes) {
  ForEachSession([bytes](PeerSession& session) { session.SendBinary(bytes); });
}

void ScriptedPeer::CloseSessions() {
  ForEachSession([](PeerSession& session) { session.Close(); });
}

void ScriptedPeer::RefuseClose() {
  ForEachSession([](PeerSession& session) { session.StopReadingAfterNextFrame(); });
}

void ScriptedPeer::ForEachSession(std::function<void(PeerSession&)> action) {
  // Posted, so that pushes and closes reach the sessions in the order the test made them.
  boost::asio::post(network_->io, [this, action = std::move(action)] {
    std::lock_guard lock(mutex_);
    for (PeerSession* session : sessions_) action(*session);
  });
}

std::vector<value> ScriptedPeer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<std::string> ScriptedPeer::ReceivedText() const {
  std::lock_guard lock(mutex_);
  return receivedText_;
}

bool ScriptedPeer::WaitForCommands(size_t count, std::chrono::milliseconds limit) {
  return WaitUntil(limit, [&] { return received_.size() >= count; });
}

bool ScriptedPeer::WaitForMethod(std::string method, std::chrono::milliseconds limit) {
  return WaitUntil(limit, [&] {
    for (const value& command : received_)
      if (command.is_object() && command.has_string_field("method") && command.at("method").as_string() == method)
        return true;
    return false;
  });
}

int ScriptedPeer::OpenSessions() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sessions_.size());
}

bool ScriptedPeer::WaitForSessions(int count, std::chrono::milliseconds limit) {
  return WaitUntil(limit, [&] { return static_cast<int>(sessions_.size()) >= count; });
}

bool ScriptedPeer::WaitForSessionsClosed(std::chrono::milliseconds limit) {
  return WaitUntil(limit, [&] { return sessions_.empty(); });
}

bool ScriptedPeer::WaitUntil(std::chrono::milliseconds limit, const std::function<bool()>& done) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, done);
}

HttpAnswer ScriptedPeer::AnswerHttp(const std::string& method, const std::string& target) {
  std::lock_guard lock(mutex_);
  hits_.push_back({method, target});
  changed_.notify_all();
  auto answer = http_.find(target);
  return answer != http_.end() ? answer->second : HttpAnswer{};
}

void ScriptedPeer::SessionOpened(PeerSession& session) {
  std::lock_guard lock(mutex_);
  sessions_.insert(&session);
  changed_.notify_all();
}

void ScriptedPeer::SessionClosed(PeerSession& session) {
  std::lock_guard lock(mutex_);
  sessions_.erase(&session);
  changed_.notify_all();
}

void ScriptedPeer::TextReceived(PeerSession& session, const std::string& text) {
  std::error_code parseError;
  value frame = value::parse(text, parseError);
  Responder responder;
  {
    std::lock_guard lock(mutex_);
    receivedText_.push_back(text);
    if (!parseError) received_.push_back(frame);
    if (!parseError && IsCommand(frame)) responder = ResponderFor(frame.at("method").as_string());
    changed_.notify_all();
  }
  if (!responder) return;
  // Outside the lock: a raw reply is test code and may ask the peer for its records.
  std::optional<std::string> reply;
  try {
    reply = responder(frame);
  } catch (const std::exception&) {
    return;  // a throwing raw reply answers nothing
  }
  if (reply) session.SendText(std::move(*reply));
}

}  // namespace Orvane::Testing
