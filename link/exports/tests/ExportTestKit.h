#pragma once
// Helpers of the exported interface's tests: a link made by the exports and connected to the
// scripted peer, and reading back what the peer received.
#include <gtest/gtest.h>

#include <string>

#include "link/brovlink.h"
#include "tests/support/ScriptedPeer.h"

namespace Orvane::Testing {

// A page link started through chrome_accessor_link_start2 against a peer of its own.
struct PeerLink {
  ScriptedPeer peer;
  chrome_page_link* link = chrome_accessor_link_start2(peer.PageUrl().c_str());
  ~PeerLink() {
    chrome_accessor_close(link);
    chrome_class_acccessor_free(link);
  }

  // The last command the peer received with this method; null when there is none.
  web::json::value Last(const std::string& method) const {
    const auto received = peer.Received();
    for (auto c = received.rbegin(); c != received.rend(); ++c) {
      if (c->at("method").as_string() == method) return *c;
    }
    return web::json::value::null();
  }
  size_t Sent() const { return peer.Received().size(); }
};

// A text handed out by an export, freed with chrome_buffer_free; "<null>" for NULL.
inline std::string TakeText(char* text) {
  const std::string copy = text ? text : "<null>";
  chrome_buffer_free(text);
  return copy;
}

}  // namespace Orvane::Testing
