#pragma once
// A plain WebSocket client for the fixtures' own tests, with bounded waits on everything.
#include <cpprest/ws_client.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Orvane::Testing {

constexpr std::chrono::seconds kClientWait{10};

// True when the task finished without an exception within the limit.
template <class T>
bool Within(pplx::task<T> task, std::chrono::milliseconds limit = kClientWait) {
  auto finished = std::make_shared<std::promise<bool>>();
  std::future<bool> outcome = finished->get_future();
  task.then([finished](pplx::task<T> done) {
    try {
      done.wait();
      finished->set_value(true);
    } catch (...) {
      finished->set_value(false);
    }
  });
  return outcome.wait_for(limit) == std::future_status::ready && outcome.get();
}

class WsClient {
 public:
  struct Frame {
    bool binary;
    std::string bytes;  // a binary frame's size only, see Arrived()
  };

  explicit WsClient(const std::string& url) {
    using namespace web::websockets::client;
    client_.set_message_handler([this](const websocket_incoming_message& message) { Arrived(message); });
    client_.set_close_handler([this](websocket_close_status, const std::string&, const std::error_code&) {
      std::lock_guard lock(mutex_);
      closed_ = true;
      changed_.notify_all();
    });
    connected_ = Within(client_.connect(url));
  }

  ~WsClient() { Within(client_.close()); }

  bool Connected() const { return connected_; }

  bool Send(const std::string& text) {
    web::websockets::client::websocket_outgoing_message message;
    message.set_utf8_message(text);
    return Within(client_.send(message));
  }

  std::optional<Frame> Next(std::chrono::milliseconds limit = kClientWait) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit, [&] { return !frames_.empty(); })) return std::nullopt;
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
  }

  std::string NextText() {
    std::optional<Frame> frame = Next();
    return frame && !frame->binary ? frame->bytes : "<no text frame>";
  }

  bool WaitClosed(std::chrono::milliseconds limit = kClientWait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return closed_; });
  }

 private:
  void Arrived(const web::websockets::client::websocket_incoming_message& message) {
    Frame frame{message.message_type() == web::websockets::client::websocket_message_type::binary_message, {}};
    // cpprest keeps a binary body in a char buffer it reads as unsigned char, which the
    // sanitizer build rejects; so a binary frame is kept as its size in zero bytes.
    if (frame.binary)
      frame.bytes.assign(message.length(), '\0');
    else
      frame.bytes = Text(message);
    std::lock_guard lock(mutex_);
    frames_.push_back(std::move(frame));
    changed_.notify_all();
  }

  static std::string Text(const web::websockets::client::websocket_incoming_message& message) {
    try {
      return message.extract_string().get();
    } catch (const std::exception& error) {
      return std::string("<unreadable frame: ") + error.what() + ">";
    }
  }

  bool connected_ = false;
  // Guarded by mutex_: written by cpprest's threads, read by the test thread.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> frames_;
  bool closed_ = false;
  // Last, so it is gone before the state its handlers write.
  web::websockets::client::websocket_callback_client client_;
};

}  // namespace Orvane::Testing
