#include "link/CommandExchange.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "link/Json.h"

namespace Orvane {

using web::json::value;
using web::websockets::client::websocket_exception;
using web::websockets::client::websocket_outgoing_message;

namespace {

using Byte = uint8_t;
using BodyBase = concurrency::streams::details::streambuf_state_manager<Byte>;

// Runs each task as it is scheduled, on the thread that schedules it.
struct PassThroughScheduler final : pplx::scheduler_interface {
  void schedule(pplx::TaskProc_t proc, void* param) override { proc(param); }
};

pplx::task_options OnTheCallingThread() {
  static PassThroughScheduler scheduler;  // stateless: whatever still holds it after exit calls nothing
  return pplx::task_options(pplx::scheduler_ptr(&scheduler));
}

// A read-only body over one text. Its read is a finished task on the pass-through scheduler, which the
// client's continuations inherit. It refuses acquire on purpose: the client then reads through getn
// (one copy of a short command) instead of continuing a finished task on the pool.
class ReadyBody final : public BodyBase {
 public:
  explicit ReadyBody(std::string text) : BodyBase(std::ios_base::in), text_(std::move(text)) {}

  pplx::task<size_t> getn(Byte* ptr, size_t count) override {
    return pplx::task_from_result(_scopy(ptr, count), OnTheCallingThread());
  }
  bool acquire(Byte*& ptr, size_t& count) override {
    ptr = nullptr;
    count = 0;
    return false;
  }
  void release(Byte*, size_t) override {}

  bool can_seek() const override { return false; }
  bool has_size() const override { return true; }
  utility::size64_t size() const override { return text_.size(); }
  size_t buffer_size(std::ios_base::openmode) const override { return 0; }
  void set_buffer_size(size_t, std::ios_base::openmode) override {}
  size_t in_avail() const override { return text_.size() - position_; }
  pos_type getpos(std::ios_base::openmode) const override { return static_cast<pos_type>(position_); }
  pos_type seekpos(pos_type, std::ios_base::openmode) override { return static_cast<pos_type>(traits::eof()); }
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
    return static_cast<pos_type>(traits::eof());
  }

 protected:
  size_t _scopy(Byte* ptr, size_t count) override {
    const size_t n = std::min(count, in_avail());
    std::memcpy(ptr, text_.data() + position_, n);
    position_ += n;
    return n;
  }
  pplx::task<size_t> _getn(Byte* ptr, size_t count) override { return getn(ptr, count); }
  int_type _sbumpc() override { return in_avail() ? static_cast<Byte>(text_[position_++]) : traits::eof(); }
  int_type _sgetc() override { return in_avail() ? static_cast<Byte>(text_[position_]) : traits::eof(); }
  pplx::task<int_type> _bumpc() override { return pplx::task_from_result(_sbumpc()); }
  pplx::task<int_type> _getc() override { return pplx::task_from_result(_sgetc()); }
  pplx::task<int_type> _nextc() override {
    if (in_avail()) ++position_;
    return _getc();
  }
  pplx::task<int_type> _ungetc() override { return pplx::task_from_result<int_type>(traits::eof()); }
  // Never written to.
  pplx::task<int_type> _putc(Byte) override { return pplx::task_from_result<int_type>(traits::eof()); }
  pplx::task<size_t> _putn(const Byte*, size_t) override { return pplx::task_from_result<size_t>(0); }
  pplx::task<bool> _sync() override { return pplx::task_from_result(true); }
  Byte* _alloc(size_t) override { return nullptr; }
  void _commit(size_t) override {}

 private:
  const std::string text_;
  size_t position_ = 0;  // the client reads the body once, on one thread at a time
};

}  // namespace

websocket_outgoing_message ReadyTextMessage(std::string text) {
  const size_t length = text.size();
  websocket_outgoing_message message;
  message.set_utf8_message(concurrency::streams::istream(
                               concurrency::streams::streambuf<Byte>(std::make_shared<ReadyBody>(std::move(text)))),
                           length);
  return message;
}

int32_t CommandExchange::TakeRequestId() {
  int32_t last = nextRequestId_.load();
  int32_t next;
  do {
    next = last == INT32_MAX ? 1 : last + 1;
  } while (!nextRequestId_.compare_exchange_weak(last, next));
  return next;
}

CommandExchange::Waiter CommandExchange::Send(const Transport& transport, const char16_t* method, const value* params,
                                              pplx::task<value>* forward) {
  auto waiter = std::make_shared<PendingCommand>(TakeRequestId());
  try {
    value message = Json::Object();
    message["id"] = Json::Integer(waiter->Id());
    message["method"] = Json::Text(method);
    if (params) message["params"] = *params;
    websocket_outgoing_message outgoing = ReadyTextMessage(message.serialize());
    if (forward) *forward = waiter->Forward();
    {
      std::lock_guard<std::mutex> guard(pendingMutex);
      if (closed_) throw websocket_exception("miss connected!");
      pendingRequests.emplace(waiter->Id(), waiter);
    }
    pplx::task<void> sent;
    {
      std::lock_guard<std::mutex> guard(sendMutex);
      sent = transport(outgoing);
    }
    // Nobody waits for the send itself: its outcome is observed inline, on whichever thread ends it,
    // and only a failure reaches the waiter, outside the send lock. The reply may well come first; the
    // waiter keeps it.
    sent._Then(
        [waiter](pplx::task<void> sent) {
          try {
            sent.get();
          } catch (...) {
            waiter->Fail(std::current_exception());
          }
        },
        nullptr);
  } catch (...) {
    waiter->Fail(std::current_exception());
  }
  return waiter;
}

value CommandExchange::Await(const Waiter& waiter, const PendingCommand::Deadline& deadline) {
  try {
    return waiter->Await(deadline);
  } catch (...) {
    Forget(waiter->Id());
    throw;
  }
}

void CommandExchange::Forget(int32_t id) {
  std::lock_guard<std::mutex> guard(pendingMutex);
  pendingRequests.erase(id);
}

bool CommandExchange::Complete(value& message) {
  if (!message.is_object() || !message.has_field("id")) return false;
  const value& id = message.at("id");
  if (id.is_null()) return false;
  Waiter waiter;
  {
    std::lock_guard<std::mutex> guard(pendingMutex);
    if (pendingRequests.empty()) return false;
    if (!id.is_number()) throw web::json::json_exception("a reply id that is not a number");
    // Only an integer within the range of our ids can be one of ours: 2^32 + n or n + 0.5 is not n.
    if (!id.as_number().is_int32()) return false;
    const auto entry = pendingRequests.find(id.as_number().to_int32());
    if (entry == pendingRequests.end()) return false;
    waiter = std::move(entry->second);
    pendingRequests.erase(entry);
  }
  waiter->Complete(message);
  return true;
}

void CommandExchange::Close() {
  std::vector<Waiter> failing;
  {
    std::lock_guard<std::mutex> guard(pendingMutex);
    if (closed_) return;
    closed_ = true;
    for (const auto& entry : pendingRequests) failing.push_back(entry.second);
  }
  const auto missConnected = std::make_exception_ptr(websocket_exception("miss connected!"));
  for (const auto& waiter : failing) waiter->Fail(missConnected);
}

}  // namespace Orvane
