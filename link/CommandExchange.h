#pragma once
// The command exchange of one page link: request ids, the table of commands that wait for their
// replies, and the one road every command takes: take an id and register its waiter, then send; the
// network thread completes the waiter it finds and wakes exactly that caller; a close fails every
// waiter at once.
//
// Owned by its BrovLink as a member and ends with it; the link's request counter and WebSocket client
// are the link's own: the counter is lent at construction, the client's send is passed to each Send.
// Threads: Send, Await and Forget from any caller thread, several at once; Complete from the network
// thread that delivers the link's messages; Close from any thread, any number of times. One send is in
// the client at a time: each message is written on its caller's thread and has gone into the client's
// socket queue when Send returns, so no caller ever writes another caller's message.
// Failure: Send never throws; a failed send or a close comes out of Await as an exception ("miss
// connected!" for a close), and Complete throws only for a reply whose "id" is not a number.
#include <cpprest/json.h>
#include <cpprest/ws_client.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "link/PendingCommand.h"

namespace Orvane {

// A text message whose body cpprestsdk reads at once, on the thread that sends it: the client's send
// continuations then run on that thread instead of taking two hops through the task pool per message.
// pplx's process-wide scheduler is left as it is. Sent once; the message owns its text.
web::websockets::client::websocket_outgoing_message ReadyTextMessage(std::string text);

class CommandExchange {
 public:
  using Waiter = std::shared_ptr<PendingCommand>;

  explicit CommandExchange(std::atomic<int32_t>& nextRequestId) : nextRequestId_(nextRequestId) {}
  CommandExchange(const CommandExchange&) = delete;
  CommandExchange& operator=(const CommandExchange&) = delete;

  // 1 to 2147483647, then 1 again; concurrent callers never get the same id.
  int32_t TakeRequestId();

  // How a command goes out: the link's client send; a task that ends when the message has gone.
  using Transport = std::function<pplx::task<void>(web::websockets::client::websocket_outgoing_message&)>;

  // Registers a waiter for the command, then sends it through transport. forward: the reply also goes
  // to the task it returns (taken before the send, so no reply can be missed).
  Waiter Send(const Transport& transport, const char16_t* method, const web::json::value* params,
              pplx::task<web::json::value>* forward = nullptr);

  // The caller's wait: the reply, or the failure thrown; a failed or abandoned wait takes the
  // command's entry out, so a late reply to it matches nothing.
  web::json::value Await(const Waiter& waiter, const PendingCommand::Deadline& deadline = {});

  // The network thread's step for one message: true when it answered a waiting command (then the
  // message has been taken). An "id" that is not a number throws (the session ends); one that is not
  // an integer from 1 to 2147483647 answers nothing.
  bool Complete(web::json::value& message);

  // Fails every waiter, in ascending id order, with "miss connected!", and every later Send at once.
  void Close();

 private:
  void Forget(int32_t id);

  std::atomic<int32_t>& nextRequestId_;
  // Held across one client send: cpprestsdk drains its own queue on the thread that ends a send, so
  // with sends unserialised one caller would write the messages of others, one frame deeper each.
  std::mutex sendMutex;
  std::mutex pendingMutex;
  std::map<int32_t, Waiter> pendingRequests;  // guarded by pendingMutex
  bool closed_ = false;                       // guarded by pendingMutex
};

}  // namespace Orvane
