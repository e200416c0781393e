#include "link/TargetDiscovery.h"

#include <cpprest/http_client.h>

#include <string>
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

// One request to "http://" + hostPort + path; the reply is handed to handle only when its status is 200.
// Every failure (a URL the parser rejects, no connection, a body of the wrong kind) becomes 0.
template <class Handle>
int Request(const method& verb, const char16_t* hostPort, const std::u16string& path, Handle&& handle) {
  try {
    const web::uri url(ToWire(u"http://" + TextOrEmpty(hostPort) + path));
    web::http::client::http_client client(url);
    const http_response response = client.request(verb, "").get();
    // The whole body is in, whatever the status, so that no read still runs when the client goes.
    response.content_ready().wait();
    if (response.status_code() != status_codes::OK) return 0;
    return handle(response);
  } catch (const std::exception&) {
    return 0;
  }
}

// A target id becomes one path segment, so that "/", "?" or "#" in it cannot reach another endpoint.
std::u16string PathSegment(const char16_t* id) { return FromWire(web::uri::encode_data_string(ToWire(TextOrEmpty(id)))); }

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
