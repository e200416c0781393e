// The page state of a real link that never connects, driven by messages as the browser sends them:
// events go to the event handler and replies (anything with an "id") to the frame-tree parse, one
// message a line. The rule checked after every message: each record the link handed out so far still
// reads as it did when it was handed out, for records are never rewritten and, within one input, never
// freed (an input holds far fewer than the archive's 1,000 retired records of a kind: see kLargestInput).
#include <cpprest/json.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "fuzz/FuzzKit.h"
#include "link/BrovLink.h"
#include "link/WireText.h"

namespace {

using Orvane::BrovLink;
using web::json::value;

// A record takes one frame object of five required texts or one context event: 40 bytes at least, so
// an input this long makes at most ~800 records of each kind, all of which the archives keep.
constexpr size_t kLargestInput = 32 * 1024;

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

// What a caller can take now through the readers, added to what it took before.
void TakeRecords(BrovLink& link, std::vector<HandedFrame>& frames, std::vector<HandedContext>& contexts) {
  const chrome_struct_frame* main = link.MainFrame();
  FUZZ_CHECK(main != nullptr);
  frames.push_back({main, *main});
  FUZZ_CHECK(main->name.empty() && main->parentId.empty());
  const int childCount = link.ChildFrameCount();
  for (int i = 0; i < childCount; ++i) {
    const chrome_struct_frame* child = link.ChildFrame(i);
    FUZZ_CHECK(child != nullptr);
    frames.push_back({child, *child});
  }
  FUZZ_CHECK(link.ChildFrame(childCount) == nullptr && link.ChildFrame(-1) == nullptr);
  const int contextCount = link.ExecutionContextCount();
  for (int i = 0; i < contextCount; ++i) {
    const chrome_struct_execution* context = link.ExecutionContext(i);
    FUZZ_CHECK(context != nullptr);
    contexts.push_back({context, *context});
  }
  FUZZ_CHECK(link.ExecutionContext(contextCount) == nullptr);
}

// Reads every byte of every record handed out (AddressSanitizer sees a freed one) against its copy.
void CheckHandedRecords(const std::vector<HandedFrame>& frames, const std::vector<HandedContext>& contexts) {
  for (const HandedFrame& frame : frames) FUZZ_CHECK(Same(*frame.record, frame.copy));
  for (const HandedContext& context : contexts) {
    FUZZ_CHECK(context.record->contextId == context.copy.contextId);
    FUZZ_CHECK(context.record->frameId == context.copy.frameId);
  }
}

// As the link's message handler takes one message, up to the point where it hands it on.
void Deliver(BrovLink& link, std::string text) {
  Orvane::ReplaceLoneSurrogateEscapes(text);
  try {
    const value message = value::parse(text);
    if (message.is_object() && message.has_field("id")) {
      link.ParseFrameTree(message);
    } else {
      link.DispatchEvent(message);
    }
  } catch (const std::exception&) {
    // A message the link refuses: on a session that would end it; the state stays as far as it got.
  }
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
  std::vector<HandedFrame> frames;
  std::vector<HandedContext> contexts;
  TakeRecords(*link, frames, contexts);
  for (size_t start = 0; start < input.size();) {
    const size_t end = std::min(input.find('\n', start), input.size());
    Deliver(*link, std::string(input.substr(start, end - start)));
    CheckHandedRecords(frames, contexts);
    TakeRecords(*link, frames, contexts);
    FUZZ_CHECK(link->IsLoading() == 0 || link->IsLoading() == 1);
    start = end + 1;
  }
  link->Release();
  return 0;
}
