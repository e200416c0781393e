#include "link/TargetDiscovery.h"

#include <cpprest/http_client.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link/ReplyRecords.h"
#include "link/WireText.h"

namespace Orvane {
namespace {

using web::http::http_response;
using web::http::method;
using web::http::methods;
using web::http::status_codes;
using web::json::value;

std::u16string TextOrEmpty(const char16_t* text) { return text ? text : u""; }

// cpprestsdk wakes the caller while its network handler is still ending the request, and from there hands
// the rest (closing the reply's body) to its task pool; a caller that exits at once leaves that work undone
// and its memory to the leak check. The request has ended once cpprestsdk has let go of it, and the work it
// handed on has started once a task given to the pool after it has run. Bounded, in case it never lets go.
// Closing a failed reply's default body takes about five hops (each side, joining them, the outcome, its
// observer); twice that leaves room for a pool that runs them late.
constexpr int kCleanUpHops = 10;

void AwaitRequestEnd(const web::http::http_request& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (request._get_impl().use_count() > 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Each hop of that work hands the next to the pool before it ends: one task per hop, one after the other.
  for (int hop = 0; hop < kCleanUpHops; ++hop) pplx::create_task([] {}).wait();
}

// One request to "http://" + hostPort + path; the reply is handed to handle only when its status is 200.
// Every failure (a URL the parser rejects, no connection, a body of the wrong kind) becomes 0.
template <class Handle>
int Request(const method& verb, const char16_t* hostPort, const std::u16string& path, Handle&& handle) {
  try {
    const web::uri url(ToWire(u"http://" + TextOrEmpty(hostPort) + path));
    web::http::client::http_client client(url);
    const web::http::http_request request(verb);
    http_response response;
    try {
      response = client.request(request).get();
      // The whole body is in, whatever the status, so that no read still runs when the client goes.
      response.content_ready().wait();
    } catch (const std::exception&) {
      AwaitRequestEnd(request);
      throw;
    }
    AwaitRequestEnd(request);
    if (response.status_code() != status_codes::OK) return 0;
    return handle(response);
  } catch (const std::exception&) {
    return 0;
  }
}

// A target id becomes one path segment, so that "/", "?" or "#" in it cannot reach another endpoint.
std::u16string PathSegment(const char16_t* id) {
  return FromWire(web::uri::encode_data_string(ToWire(TextOrEmpty(id))));
}

// The whole body, byte for byte, against the expected text without regard to letter case.
int BodyConfirms(const http_response& response, const char* expected) {
  const std::vector<unsigned char> body = response.extract_vector().get();
  return EqualsIgnoringCase(std::string(body.begin(), body.end()), expected) ? 1 : 0;
}

}  // namespace

int GetTabs(const char16_t* hostPort, chrome_struct_tabs& list) {
  list.items.clear();
  return Request(methods::GET, hostPort, u"/json/list", [&](const http_response& response) {
    return ReadTabList(response.extract_json().get(), hostPort, list);
  });
}

int GetTabCount(const char16_t* hostPort) {
  return Request(methods::GET, hostPort, u"/json/list", [](const http_response& response) {
    return static_cast<int>(response.extract_json().get().as_array().size());
  });
}

int NewTab(const char16_t* hostPort, const char16_t* url, chrome_struct_tab& tab) {
  // The browser refuses GET here; the url is the query of this one endpoint and goes as it is.
  const std::u16string path = url ? u"/json/new?" + std::u16string(url) : u"/json/new";
  return Request(methods::PUT, hostPort, path,
                 [&](const http_response& response) { return ReadNewTab(response.extract_json().get(), tab); });
}

int CloseTab(const char16_t* hostPort, const char16_t* id) {
  return Request(methods::GET, hostPort, u"/json/close/" + PathSegment(id),
                 [](const http_response& response) { return BodyConfirms(response, "Target is closing"); });
}

int ActivateTab(const char16_t* hostPort, const char16_t* id) {
  return Request(methods::GET, hostPort, u"/json/activate/" + PathSegment(id),
                 [](const http_response& response) { return BodyConfirms(response, "Target activated"); });
}

}  // namespace Orvane
