// The page state of a real link that never connects, driven by messages as the browser sends them:
// events go to the event handler and replies (anything with an "id") to the frame-tree parse, one
// message a line. After a reply, the child frames are its tree's in post-order. After every message: each record the
// link handed out so far still reads as it did when it was handed out, for records are never rewritten and, within one
// input, never freed (see kLargestInput).
#include <cpprest/json.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "fuzz/FuzzKit.h"
#include "link/BrovLink.h"
#include "link/WireText.h"
#include "link/tests/LinkTestKit.h"  // BrovLinkProbe: the link's private page-state steps

namespace {

using Orvane::BrovLink;
using web::json::value;

// Every record costs its input 8 bytes at least (the shortest, a main frame, comes from `{"id":0}`,
// which makes one before the parse fails), so an input this long makes fewer than the 1,000 records
// of a kind that the link keeps readable after it drops them: none handed out may be freed before the
// link goes. Longer inputs are left out.
constexpr size_t kLargestInput = 7 * 1024;

struct HandedFrame {
  const chrome_struct_frame* record;
  chrome_struct_frame copy;
};

struct HandedContext {
  const chrome_struct_execution* record;
  chrome_struct_execution copy;
};

bool Same(const chrome_struct_frame& a, const chrome_struct_frame& b) {
  return a.id == b.id && a.loaderId == b.loaderId && a.mimeType == b.mimeType && a.name == b.name &&
         a.parentId == b.parentId && a.url == b.url;
}

// Every record handed out so far, each once, with a copy taken when it was first handed out.
struct Handed {
  std::unordered_set<const void*> seen;
  std::vector<HandedFrame> frames;
  std::vector<HandedContext> contexts;

  void Add(const chrome_struct_frame* frame) {
    if (seen.insert(frame).second) frames.push_back({frame, *frame});
  }
  void Add(const chrome_struct_execution* context) {
    if (seen.insert(context).second) contexts.push_back({context, *context});
  }
};

// What a caller can take now through the readers.
void TakeRecords(BrovLink& link, Handed& handed) {
  const chrome_struct_frame* main = link.MainFrame();
  FUZZ_CHECK(main != nullptr);
  handed.Add(main);
  FUZZ_CHECK(main->name.empty() && main->parentId.empty());
  const int childCount = link.ChildFrameCount();
  for (int i = 0; i < childCount; ++i) {
    const chrome_struct_frame* child = link.ChildFrame(i);
    FUZZ_CHECK(child != nullptr);
    handed.Add(child);
  }
  FUZZ_CHECK(link.ChildFrame(childCount) == nullptr && link.ChildFrame(-1) == nullptr);
  const int contextCount = link.ExecutionContextCount();
  for (int i = 0; i < contextCount; ++i) {
    const chrome_struct_execution* context = link.ExecutionContext(i);
    FUZZ_CHECK(context != nullptr);
    handed.Add(context);
  }
  FUZZ_CHECK(link.ExecutionContext(contextCount) == nullptr);
}

// Reads every byte of every record handed out (AddressSanitizer sees a freed one) against its copy.
void CheckHandedRecords(const Handed& handed) {
  for (const HandedFrame& frame : handed.frames) FUZZ_CHECK(Same(*frame.record, frame.copy));
  for (const HandedContext& context : handed.contexts) {
    FUZZ_CHECK(context.record->contextId == context.copy.contextId);
    FUZZ_CHECK(context.record->frameId == context.copy.frameId);
  }
}

const value* Find(const value& object, const char* key) {
  return object.is_object() && object.has_field(key) ? &object.at(key) : nullptr;
}

std::optional<std::u16string> TextAt(const value& object, const char* key) {
  const value* member = Find(object, key);
  if (!member || !member->is_string()) return std::nullopt;
  return Orvane::FromWire(member->as_string());
}

// A child frame as the tree gives it: five texts required, "parentId" a text when it is there.
std::optional<chrome_struct_frame> FrameOf(const value& frame) {
  chrome_struct_frame record;
  for (auto [key, field] : {std::pair{"id", &record.id},
                            {"loaderId", &record.loaderId},
                            {"mimeType", &record.mimeType},
                            {"name", &record.name},
                            {"url", &record.url}}) {
    const std::optional<std::u16string> text = TextAt(frame, key);
    if (!text) return std::nullopt;
    *field = *text;
  }
  if (Find(frame, "parentId")) {
    const std::optional<std::u16string> parent = TextAt(frame, "parentId");
    if (!parent) return std::nullopt;
    record.parentId = *parent;
  }
  return record;
}

// The frames below node in post-order, each level's walk ending at its first bad element; false when
// node itself is bad (not an object, or "childFrames" of another kind), which ends the level above.
bool ExpectedChildren(const value& node, std::vector<chrome_struct_frame>& out) {
  if (!node.is_object()) return false;
  const value* children = Find(node, "childFrames");
  if (!children) return true;
  if (!children->is_array()) return false;
  for (const value& element : children->as_array()) {
    if (!ExpectedChildren(element, out)) break;
    const value* frame = Find(element, "frame");
    const std::optional<chrome_struct_frame> record = frame && frame->is_object() ? FrameOf(*frame) : std::nullopt;
    if (!record) break;
    out.push_back(*record);
  }
  return true;
}

// After a reply: the child frames are exactly those of its tree (none when it holds no tree).
void CheckChildFrames(BrovLink& link, const value& reply) {
  std::vector<chrome_struct_frame> expected;
  const value* result = Find(reply, "result");
  const value* root = result ? Find(*result, "frameTree") : nullptr;
  if (result && result->is_object() && root && root->is_object()) ExpectedChildren(*root, expected);
  FUZZ_CHECK(link.ChildFrameCount() == static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) FUZZ_CHECK(Same(*link.ChildFrame(static_cast<int>(i)), expected[i]));
}

// As the link's message handler takes one message, up to the point where it hands it on.
void Deliver(BrovLink& link, std::string text) {
  Orvane::ReplaceLoneSurrogateEscapes(text);
  value message;
  try {
    message = value::parse(text);
  } catch (const std::exception&) {
    return;  // not JSON: a session would end here
  }
  const bool reply = message.is_object() && message.has_field("id");
  try {
    if (reply) {
      Orvane::BrovLinkProbe::ParseFrameTree(link, message);
    } else {
      Orvane::BrovLinkProbe::DispatchEvent(link, message);
    }
  } catch (const std::exception&) {
    // A message the link refuses: on a session that would end it; the state stays as far as it got.
  }
  if (reply) CheckChildFrames(link, message);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A link says farewell on standard output when it goes; libFuzzer speaks on standard error.
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDOUT_FILENO);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kLargestInput) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto* link = new BrovLink(u"");
  Handed handed;
  TakeRecords(*link, handed);
  for (size_t start = 0; start < input.size();) {
    const size_t end = std::min(input.find('\n', start), input.size());
    Deliver(*link, std::string(input.substr(start, end - start)));
    CheckHandedRecords(handed);
    TakeRecords(*link, handed);
    FUZZ_CHECK(link->IsLoading() == 0 || link->IsLoading() == 1);
    start = end + 1;
  }
  // The refresh after a load event holds a reference until its failed send is taken. Waiting for it
  // (a bounded poll) lets each input free what it made, so libFuzzer's leak check, which scans the
  // heap after any input that ends with more blocks than it began, stays off the common road.
  for (int i = 0; i < 2000 && !link->IsUnique(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(500));
  link->Release();
  return 0;
}
