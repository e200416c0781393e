// The shared browser: it starts, its targets are usable, and pages open and close.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "tests/support/Eventually.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/tests/WsClient.h"

using Orvane::Testing::Eventually;
using Orvane::Testing::HeadlessChromium;
using Orvane::Testing::ScriptedPeer;
using Orvane::Testing::WsClient;
using web::json::value;

namespace {

// Asks the browser for a fresh list on each call, so it can be polled; the answer holds only for
// that moment.
bool Listed(HeadlessChromium& browser, const std::string& id) {
  std::vector<HeadlessChromium::Target> targets = browser.ListTargets();
  return std::any_of(targets.begin(), targets.end(), [&](const auto& target) { return target.id == id; });
}

// Closing a target is asynchronous in the browser; poll the list, bounded.
bool EventuallyUnlisted(HeadlessChromium& browser, const std::string& id) {
  return Eventually([&] { return !Listed(browser, id); });
}

}  // namespace

TEST(HeadlessChromium, StartsWithAPageThatAnswersCommands) {
  HeadlessChromium& browser = HeadlessChromium::Shared();
  // Comparing addresses proves that both calls hand out one and the same browser. Tests that use
  // it share its pages, so they look for their own target by id instead of counting targets.
  EXPECT_EQ(&browser, &HeadlessChromium::Shared());
  EXPECT_GT(browser.Port(), 0);
  EXPECT_EQ(browser.HostPort(), "127.0.0.1:" + std::to_string(browser.Port()));

  std::vector<HeadlessChromium::Target> targets = browser.ListTargets();
  // Picks the first target whose type is "page", since the list may hold other types too.
  auto page = std::find_if(targets.begin(), targets.end(), [](const auto& target) { return target.type == "page"; });
  // Must stop the test here, because the lines below dereference the iterator.
  ASSERT_NE(page, targets.end());
  EXPECT_FALSE(page->id.empty());
  EXPECT_EQ(page->webSocketDebuggerUrl, "ws://" + browser.HostPort() + "/devtools/page/" + page->id);

  WsClient client(page->webSocketDebuggerUrl);
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.Send(R"({"id":1,"method":"Runtime.evaluate","params":{"expression":"6*7"}})"));
  value reply = value::parse(client.NextText());
  EXPECT_EQ(reply.at("id").as_integer(), 1);
  // The outer "result" is the protocol's reply envelope and the inner one is the evaluated object,
  // so 6*7 arrives as result.result.value = 42.
  EXPECT_EQ(reply.at("result").at("result").at("value").as_integer(), 42);
}

TEST(HeadlessChromium, OpensAPageFromThePeerAndClosesIt) {
  HeadlessChromium& browser = HeadlessChromium::Shared();
  ScriptedPeer site;
  // Scripted before the page opens, so the browser's first request already finds it. The query
  // string is part of the key.
  site.SetHttp("/course?lesson=1", 200, "<title>Lesson</title>", "text/html");
  const std::string url = "http://" + site.HostPort() + "/course?lesson=1";

  HeadlessChromium::Target page = browser.OpenPage(url);
  EXPECT_FALSE(page.id.empty());
  EXPECT_EQ(page.type, "page");
  EXPECT_FALSE(page.webSocketDebuggerUrl.empty());
  // Shows that the browser really fetched the URL, not merely that it created a target.
  EXPECT_TRUE(site.WaitForHttp("/course?lesson=1"));
  EXPECT_TRUE(Listed(browser, page.id));

  browser.ClosePage(page.id);
  EXPECT_TRUE(EventuallyUnlisted(browser, page.id));
}

// A port held by something else is named in the failure before any browser starts.
TEST(HeadlessChromium, OnAPortTakenBySomethingElseFailsSayingSo) {
  int holder = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays zero from the empty initializer, so the kernel picks a free one at bind.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(holder, 1), 0);
  // Overwrites address with the port actually assigned, in network byte order, hence the ntohs
  // below.
  ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int port = ntohs(address.sin_port);

  try {
    HeadlessChromium::OnPort(port);
    ADD_FAILURE() << "a browser was started on a taken port";
  } catch (const std::runtime_error& error) {
    // The words around the number pin the whole port: for port 4000, a message about "port 40001
    // is taken" would not match.
    EXPECT_NE(std::string(error.what()).find("port " + std::to_string(port) + " is taken"), std::string::npos)
        << error.what();
  }
  // Held until the attempt is over; closing it sooner would free the port.
  close(holder);
}

TEST(HeadlessChromium, OnAFixedPortAnswersThereWithItsStartPage) {
  ScriptedPeer site;
  site.SetHttp("/start", 200, "<title>Start</title>", "text/html");
  // A port the kernel just handed out and took back is free for the browser.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  // Has to come before OnPort, which refuses a port that is still held. The number survives in
  // address.
  close(probe);
  const int port = ntohs(address.sin_port);

  auto browser = HeadlessChromium::OnPort(port, "http://" + site.HostPort() + "/start");
  EXPECT_EQ(browser->Port(), port);
  // Waits for the start page to be requested before the target list is read.
  EXPECT_TRUE(site.WaitForHttp("/start"));
  std::vector<HeadlessChromium::Target> targets = browser->ListTargets();
  // Calling front() on an empty vector is undefined, so an empty list ends the test here.
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.front().url, "http://" + site.HostPort() + "/start");
}
